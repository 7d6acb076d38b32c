/*
 * Lays out an in-memory table's columns each time it opens, from its definitions and declared
 * fields.
 */
#include "platform/db/MemTable.h"

void TFieldDefs::Add(const QString &name, TFieldDataType type, int size, bool required)
{
    fItems.push_back({name, type, size, required});
}

TFDMemTable::~TFDMemTable() { Close(); }

void TFDMemTable::DoOpen()
{
    // The columns are the field definitions, then the data fields declared with AddField.
    struct TDeclared {
        QString name;
        TFieldDataType type;
        int size;
    };
    // Copies rather than pointers, because the layout below redefines the fields this loop walks.
    std::vector<TDeclared> declared;
    for (TField *f : Fields())
        if (f->FieldKind() == fkData && f->fPersistent) declared.push_back({f->FieldName(), f->DataType(), f->Size()});
    QStringList defined;
    BeginFieldLayout();
    for (int i = 0; i < fFieldDefs.Count(); ++i) {
        const TFieldDef &d = fFieldDefs[i];
        DefineDataField(d.Name, d.DataType, d.Size).SetRequired(d.Required);
        defined << d.Name.toLower();
    }
    // A declared field whose name matches a definition in any letter case is skipped, so the
    // definition's type and size win.
    for (const TDeclared &d : declared)
        if (!defined.contains(d.name.toLower())) DefineDataField(d.name, d.type, d.size);
    EndFieldLayout();
    if (FieldCount() == 0) Error(QStringLiteral("A tabela não tem campos"));
}

void TFDMemTable::EmptyDataSet()
{
    CheckActive();
    // A pending edit is cancelled before the rows go.
    Cancel();
    ClearRows();
}
