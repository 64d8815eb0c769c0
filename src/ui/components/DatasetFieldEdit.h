#pragma once

#include <QLineEdit>
#include <QString>

class Dataset;

// A one-line edit bound to a field of a dataset's current row. It shows the
// current row's value (the edit buffer while editing) and follows navigation
// and state changes. Typing writes every change into the edit buffer, so the
// dataset goes into Edit as soon as the operator types into a browsed row (into
// Insert when the dataset is empty); the record toolbar then posts or cancels.
// The edit is read-only while the dataset is closed. An integer field accepts
// digits only. A value the dataset refuses, or a
// number outside the range set with setIntegerRange, is reported and the edit
// shows the buffer's value again.
class DatasetFieldEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DatasetFieldEdit(QWidget* parent = nullptr);

    void bind(Dataset* dataset, const QString& field);
    Dataset* dataset() const { return dataset_; }
    QString field() const { return field_; }
    // The numbers the column can hold. The database driver silently wraps a
    // number too large for a SMALLINT column, so the edit refuses it first.
    void setIntegerRange(qint64 minimum, qint64 maximum);
    // A field the operator may look at but not type into (a value the program
    // sets, such as a TOMID); it stays read-only whatever the dataset does.
    void setFieldReadOnly(bool readOnly);

private:
    void showValue();
    void valueChanged(int row);
    void write(const QString& text);
    void acceptDigitsOnlyForIntegers();
    bool outOfRange(const QString& text) const;

    Dataset* dataset_ = nullptr;
    QString field_;
    bool writing_ = false;
    bool ranged_ = false;
    bool fieldReadOnly_ = false;
    qint64 minimum_ = 0;
    qint64 maximum_ = 0;
};
