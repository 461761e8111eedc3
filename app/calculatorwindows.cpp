#include "app/calculatorwindows.h"

#include "app/unit1.h"
#include "ui/unit2.h"
#include "ui/unit3.h"
#include "ui/unit8.h"

CalculatorWindows::CalculatorWindows()
    : form1(new TForm1), form2(new TForm2(form1)), form3(new TForm3(form1)),
      form8(new TForm8(form1))
{
    form1->SetSecondaryWindows(form2, form3, form8);
}

CalculatorWindows::~CalculatorWindows()
{
    delete form1;
}
