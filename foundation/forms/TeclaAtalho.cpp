#include "foundation/forms/TeclaAtalho.h"

#include <QWidget>
#include <initializer_list>

namespace {
struct Grupo {
    int bit;
    std::initializer_list<const char *> classes;
};

// Our controls of the kinds the groups name. QLineEdit is also the editor inside combo boxes and
// spin editors, which is why it stands in group 1 as well as in group 4. Group 4 holds every
// single-line text editor, the number editor and the data-aware ones included.
const Grupo grupos[] = {
    {gcEditorComposto, {"TDBMemoEx", "QTextEdit", "QPlainTextEdit", "QComboBox", "TComboBoxEx2",
                        "QFontComboBox", "TButtonEditEx", "QLineEdit", "QDateTimeEdit", "QDateEdit",
                        "TDateEditEx", "TDBDateEditEx"}},
    {gcGrade, {"TDBGridEx", "QTableView", "QTableWidget", "QTreeView", "QTreeWidget"}},
    {gcTexto, {"TEditEx", "TEditNumericEx", "TDBEditEx", "TDBMaskEditEx", "TDBDateEditEx", "QLineEdit"}},
    {gcMemoDados, {"TDBMemoEx"}},
};
}

bool PermiteTeclaAtalho(const QWidget *control, int grupos_)
{
    if (grupos_ == 0)
        return true;
    if (!control)
        return false;
    const char *nome = control->metaObject()->className();
    for (const Grupo &g : grupos) {
        if (!(grupos_ & g.bit))
            continue;
        for (const char *c : g.classes) {
            if (qstrcmp(nome, c) == 0)
                return false;
        }
    }
    return true;
}
