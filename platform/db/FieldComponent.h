#pragma once

#include <QObject>
#include <QString>

class TDataSet;
class TField;

// A field of a form's data set as a component of the form, found by name among the form's
// children as the screens' declared fields are (the screen rights lock them). Named, by default,
// the data set's name followed by the field's. The data set must outlive the lookups.
class TFieldComponent : public QObject {
public:
    TFieldComponent(QObject *form, TDataSet &dataSet, const QString &fieldName, const QString &name = QString());

    // The field while the data set has it; nullptr otherwise.
    TField *Field() const;

private:
    TDataSet &fDataSet;
    QString fFieldName;
};
