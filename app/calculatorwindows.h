#ifndef VELTRANE_APP_CALCULATORWINDOWS_H
#define VELTRANE_APP_CALCULATORWINDOWS_H

// The calculator's four windows as the program starts them: the main window
// first, then the stability class, reference table and About windows with
// the main window as their parent, and the main window told about them. The
// program, its start-up measurement and the window tests all start this way,
// so what they run and measure is what a user gets.

class TForm1;
class TForm2;
class TForm3;
class TForm8;

struct CalculatorWindows {
    // Creates and connects the windows; none is shown yet, so that a caller
    // may watch the main window's first showing (an event filter) before it
    // calls form1->show().
    CalculatorWindows();
    // Deletes the main window and with it the others.
    ~CalculatorWindows();

    CalculatorWindows(const CalculatorWindows&) = delete;
    CalculatorWindows& operator=(const CalculatorWindows&) = delete;

    TForm1* const form1;
    TForm2* const form2;
    TForm3* const form3;
    TForm8* const form8;
};

#endif
