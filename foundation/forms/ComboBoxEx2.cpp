/*
 * Keeps a list of items with codes and separates changes made by code from the operator's. Index
 * changes made here run under a TSilentChange on fSilencio, and the slot connected in the
 * constructor emits OnChange only while that counter is 0. Opening the list stores the index and
 * ActiveChangeIndex and clears the selection; closing it without a choice puts the index back.
 */
#include "foundation/forms/ComboBoxEx2.h"

#include "foundation/forms/SilentChange.h"

#include <QAbstractItemView>
#include <QTimer>
#include <QWheelEvent>

namespace {
// The text between the first "[" (or the start, without one) and the first "]"; empty without "]".
QString Codigo(const QString &texto)
{
    const int fecha = int(texto.indexOf(QLatin1Char(']')));
    if (fecha < 0)
        return QString();
    const int inicio = int(texto.indexOf(QLatin1Char('['))) + 1;
    // "[12] Caixa" has "]" at 3 and the code starting at 1, so two characters are taken. A "]"
    // standing before the "[" gives an empty code.
    return fecha > inicio ? texto.mid(inicio, fecha - inicio) : QString();
}
}

TComboBoxEx2::TComboBoxEx2(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (fSilencio == 0)
            emit OnChange();
    });
}

QStringList TComboBoxEx2::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    return items;
}

void TComboBoxEx2::SetItems(const QStringList &items)
{
    TSilentChange silencio(fSilencio, false);
    QComboBox::clear();
    addItems(items);
    // Adding items to an empty combo box selects the first one, so the selection is cleared while
    // still silent.
    setCurrentIndex(-1);
}

void TComboBoxEx2::SetItemIndex(int index)
{
    TSilentChange silencio(fSilencio, fActiveChangeIndex);
    setCurrentIndex(index);
}

Variant TComboBoxEx2::GetCode() const
{
    const QString texto = currentText();
    if (!texto.contains(QLatin1Char(']')))
        return Variant(-1);
    return Variant(Codigo(texto));
}

QString TComboBoxEx2::GetText() const
{
    QString texto = currentText().trimmed();
    const int abre = int(texto.indexOf(QLatin1Char('[')));
    const int fecha = int(texto.indexOf(QLatin1Char(']')));
    // "[12] Caixa" loses its first four characters. Without a "]", fecha is -1 and nothing is
    // removed.
    if (abre == 0)
        texto.remove(0, fecha + 1);
    else if (abre > 0) {
        if (fecha >= abre)
            texto.remove(abre, fecha - abre + 1);
    } else if (texto.startsWith(QLatin1Char('-')))
        texto.remove(0, 1);
    return texto.trimmed();
}

void TComboBoxEx2::SetIndexByCode(const Variant &Value, int DefaultIndex)
{
    if (Value.isNull()) {
        SetItemIndex(DefaultIndex);
        return;
    }
    if (count() == 0)
        return;
    const QString codigo = Value.toString();
    int indice = DefaultIndex;
    for (int i = 0; i < count(); ++i) {
        if (Codigo(itemText(i)) == codigo) {
            indice = i;
            break;
        }
    }
    SetItemIndex(indice);
}

void TComboBoxEx2::Clear()
{
    TSilentChange silencio(fSilencio, false);
    QComboBox::clear();
    setCurrentIndex(-1);
}

void TComboBoxEx2::showPopup()
{
    // A second call while open must not store the cleared index -1 as the one to restore.
    if (!fAberto) {
        fAberto = true;
        fIndiceAoAbrir = currentIndex();
        fActiveAoAbrir = fActiveChangeIndex;
        // Switched off before the index is cleared, otherwise opening the list could fire
        // OnChange.
        fActiveChangeIndex = false;
        SetItemIndex(-1);
    }
    QComboBox::showPopup();
}

void TComboBoxEx2::hidePopup()
{
    QComboBox::hidePopup();
    if (!fAberto)
        return;
    fAberto = false;
    // Closed without a choice: the item of before comes back, silently. A choice made in the
    // list is applied by the base after this and fires OnChange as the operator's change.
    if (currentIndex() == -1 && fIndiceAoAbrir >= 0)
        SetItemIndex(fIndiceAoAbrir);
    // Given back last, so that restoring the item above stays silent.
    fActiveChangeIndex = fActiveAoAbrir;
}

void TComboBoxEx2::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    if (fAutoDrop && !underMouse())
        QTimer::singleShot(0, this, [this] {
            // The call is deferred to the event loop, and the focus may have moved on by then.
            if (hasFocus())
                showPopup();
        });
}

void TComboBoxEx2::wheelEvent(QWheelEvent *event)
{
    // An ignored wheel event is still accepted, so it does not go on to scroll the parent.
    if (fUseMouseWheel || view()->isVisible())
        QComboBox::wheelEvent(event);
    else
        event->accept();
}
