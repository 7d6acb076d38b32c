#include "foundation/forms/ListaBusca.h"

#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/DBMemoEx.h"
#include "foundation/forms/EditEx.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TPartesBusca CriarPartesBusca(QWidget *form, const QString &nomeGrade, int intervalo)
{
    TPartesBusca p;
    p.Grade = new TDBGridEx(form);
    p.Grade->setObjectName(nomeGrade);
    p.Memo = new TDBMemoEx(form);
    p.Memo->setObjectName(QStringLiteral("DBMemo"));
    p.Memo->hide();
    p.Busca = new TEditEx(form);
    p.Busca->setObjectName(QStringLiteral("edtConsulta"));
    p.Busca->setEnabled(false);
    p.Ok = new QPushButton(QStringLiteral("Ok e Sair"), form);
    p.Ok->setObjectName(QStringLiteral("BtnOk"));
    p.Cancelar = new QPushButton(QStringLiteral("Cancelar"), form);
    p.Cancelar->setObjectName(QStringLiteral("BtnCancel"));
    p.Cancelar->setToolTip(QStringLiteral("Cancelar e Sair"));
    p.Timer = new QTimer(form);
    p.Timer->setObjectName(QStringLiteral("Timer1"));
    p.Timer->setInterval(intervalo);

    auto *layout = new QVBoxLayout(form);
    layout->addWidget(p.Grade, 1);
    layout->addWidget(p.Memo);
    layout->addWidget(p.Busca);
    p.Botoes = new QHBoxLayout;
    p.Botoes->addStretch();
    p.Botoes->addWidget(p.Ok);
    p.Botoes->addWidget(p.Cancelar);
    layout->addLayout(p.Botoes);
    return p;
}

bool DigitarNaBusca(QLineEdit *linha, const QKeyEvent &event)
{
    if (event.key() == Qt::Key_Backspace) {
        QString texto = linha->text();
        texto.chop(1);
        linha->setText(texto);
        return true;
    }
    const QString typed = event.text();
    if (typed.isEmpty() || typed.at(0).unicode() < 32 || (event.modifiers() & Qt::ControlModifier))
        return false;
    linha->setText(linha->text() + typed);
    return true;
}

TFiltroTeclas::TFiltroTeclas(QObject *control, THandler handler) : QObject(control), fHandler(std::move(handler))
{
    control->installEventFilter(this);
}

bool TFiltroTeclas::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && fHandler(static_cast<QKeyEvent *>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}
