#pragma once

#include "platform/values/Variant.h"

#include <QComboBox>
#include <QStringList>

// The combo box of the screens: a fixed list of items made of a code in square brackets and a
// text ("[12] Nome"). Setting the item index from code fires OnChange only with
// ActiveChangeIndex; opening the list and closing it without a choice keeps the item.
class TComboBoxEx2 : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBoxEx2(QWidget *parent = nullptr);

    QStringList Items() const;
    // Replaces the items; nothing is selected afterwards and no change event fires.
    void SetItems(const QStringList &items);
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);

    bool ActiveChangeIndex() const { return fActiveChangeIndex; }
    void SetActiveChangeIndex(bool on) { fActiveChangeIndex = on; }
    // The list opens by itself when the control takes the focus while the mouse is not over it.
    bool AutoDrop() const { return fAutoDrop; }
    void SetAutoDrop(bool on) { fAutoDrop = on; }
    // The wheel changes the item only with this set (or while the list is open).
    bool UseMouseWheel() const { return fUseMouseWheel; }
    void SetUseMouseWheel(bool on) { fUseMouseWheel = on; }

    // The code of the current text as text ("12" of "[12] Caixa", also of "12] Caixa"); the
    // integer -1 when the text has no "]".
    Variant GetCode() const;
    // The current text without its code, trimmed ("Caixa" of "[12] Caixa" and "Caixa [12]",
    // "Todos" of "-Todos").
    QString GetText() const;
    // Selects the first item whose code is the value, else DefaultIndex (also when the value
    // cannot be made text); an empty list is left as it is.
    void SetIndexByCode(const Variant &Value, int DefaultIndex);
    // Empties the items and the text; no change event fires.
    void Clear();

    void showPopup() override;
    void hidePopup() override;

signals:
    void OnChange();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool fActiveChangeIndex = false;
    bool fAutoDrop = false;
    bool fUseMouseWheel = false;
    int fSilencio = 0;
    bool fAberto = false;
    int fIndiceAoAbrir = -1;
    bool fActiveAoAbrir = false;
};
