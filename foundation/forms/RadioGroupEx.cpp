/*
 * Each button's id in the group equals the position of its value in fValores, so the checked id
 * serves directly as the item index and as the subscript into the values. Selection by value ends
 * in SetItemIndex too.
 */
#include "foundation/forms/RadioGroupEx.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroupEx::TRadioGroupEx(QWidget *parent) : QGroupBox(parent), fGrupo(new QButtonGroup(this))
{
    setAutoFillBackground(false);
    new QVBoxLayout(this);
    // idClicked comes from clicks and not from setChecked, so SetItemIndex does not fire OnChange.
    connect(fGrupo, &QButtonGroup::idClicked, this, &TRadioGroupEx::OnChange);
}

QRadioButton *TRadioGroupEx::AddItem(const QString &caption, const Variant &value)
{
    auto *botao = new QRadioButton(caption, this);
    botao->setObjectName(objectName() + QString::number(fValores.size()));
    // The size before the append is the new id: 0 for the first item, 1 for the second.
    fGrupo->addButton(botao, int(fValores.size()));
    fValores << value;
    layout()->addWidget(botao);
    return botao;
}

int TRadioGroupEx::ItemIndex() const { return fGrupo->checkedId(); }

void TRadioGroupEx::SetItemIndex(int index)
{
    if (QAbstractButton *botao = fGrupo->button(index)) {
        botao->setChecked(true);
    } else if (QAbstractButton *marcado = fGrupo->checkedButton()) {
        // An index without a button, such as -1, clears the selection. An exclusive group refuses
        // to uncheck its checked button, so exclusivity is lifted for that one call.
        fGrupo->setExclusive(false);
        marcado->setChecked(false);
        fGrupo->setExclusive(true);
    }
}

Variant TRadioGroupEx::IndexByValue() const
{
    const int i = ItemIndex();
    return i < 0 ? Variant(-1) : fValores[i];
}

void TRadioGroupEx::SetIndexByValue(const Variant &value)
{
    const QString texto = value.toString();
    for (int i = 0; i < fValores.size(); ++i) {
        if (fValores[i].toString() == texto) {
            SetItemIndex(i);
            return;
        }
    }
}

QStringList TRadioGroupEx::GetItems() const
{
    QStringList captions;
    for (QAbstractButton *botao : fGrupo->buttons())
        captions << botao->text();
    return captions;
}
