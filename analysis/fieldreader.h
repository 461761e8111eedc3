#ifndef VELTRANE_ANALYSIS_FIELDREADER_H
#define VELTRANE_ANALYSIS_FIELDREADER_H

// Reading the numbers typed into the analysis window's fields the way the
// calculator reads its own (ReadNumber: either decimal mark, an empty field
// reads 0, the same error texts), but collecting every field that fails
// instead of stopping at the first, so that all of them can be marked at
// once.

#include <QChar>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

class QLineEdit;
class QWidget;

// What is wrong with one field.
struct FieldError {
    QWidget* field;
    QString message; // e.g. "'1x' is not a valid floating point value"
};

class FieldReader {
public:
    explicit FieldReader(QChar separator);

    // The number in field, as ReadNumber reads it; an empty field reads 0.
    // A text that is no number is recorded as the field's error (the
    // ConversionError's message, or "Floating point overflow" beyond the
    // range of a double) and reads 0.
    //   "62,7" and "62.7" -> 62.7;  "" -> 0;  "1x" -> 0, error
    //   "'1x' is not a valid floating point value" (with separator ',')
    double number(QLineEdit* field);

    // The same, but an empty field (or one of blanks only) gives none.
    std::optional<double> optionalNumber(QLineEdit* field);

    // The numbers of a list separated by blanks or ";": "10 50,5; 100" ->
    // {10, 50.5, 100}; an empty field gives none. Each word is read as by
    // number(); the first that is no number is the field's error.
    std::vector<double> numbers(QLineEdit* field);

    // Records a fault the caller found in a field's value (a range check).
    // A field keeps only its first error.
    void reject(QWidget* field, const QString& message);

    bool ok() const { return errors_.isEmpty(); }
    // In the order the fields were read.
    const QList<FieldError>& errors() const { return errors_; }

private:
    std::optional<double> read(QLineEdit* field, const QString& text);

    QChar separator_;
    QList<FieldError> errors_;
};

#endif
