/*
 * Runs a four-operation calculator as a small state machine fed one key at a time. Button clicks
 * and keyboard input both end in Tecla, which changes the state and then redraws the display. The
 * state is an accumulated first operand, the current value, the text being typed and the pending
 * operator; an empty text means that the current value is a result or an operand already taken.
 * Once the error flag is set, C is the key that clears it.
 */
#include "platform/ui/Calculadora.h"

#include "platform/dialogs/DialogService.h"
#include "platform/values/Exception.h"
#include "platform/values/FormatBR.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

TCalculadora::TCalculadora(QWidget *parent) : TForm(parent), edVisor(new QLineEdit(this))
{
    setObjectName(QStringLiteral("ACBrCalculadora1"));
    SetKeyPreview(true);
    edVisor->setObjectName(QStringLiteral("edVisor"));
    edVisor->setReadOnly(true);
    edVisor->setAlignment(Qt::AlignRight);
    // Neither the display nor the buttons take the focus, so Enter or Space does not press the
    // button last clicked.
    edVisor->setFocusPolicy(Qt::NoFocus);
    QFont f = edVisor->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    edVisor->setFont(f);

    auto *grade = new QGridLayout(this);
    grade->addWidget(edVisor, 0, 0, 1, 4);
    // The empty last place of the bottom row is filled by "=", which spans two columns.
    const char *teclas[5][4] = {{"C", "<", "%", "/"}, {"7", "8", "9", "*"}, {"4", "5", "6", "-"},
                                {"1", "2", "3", "+"}, {"0", ",", "=", nullptr}};
    for (int l = 0; l < 5; ++l) {
        for (int c = 0; c < 4; ++c) {
            if (!teclas[l][c]) continue;
            const QChar tecla = QLatin1Char(teclas[l][c][0]);
            auto *b = new QPushButton(QString(tecla), this);
            b->setObjectName(QStringLiteral("btn") + QString::number(l) + QString::number(c));
            b->setFocusPolicy(Qt::NoFocus);
            b->setMinimumSize(48, 40);
            connect(b, &QPushButton::clicked, this, [this, tecla] { Tecla(tecla); });
            grade->addWidget(b, l + 1, c, 1, tecla == QLatin1Char('=') ? 2 : 1);
        }
    }
    Mostrar();
}

void TCalculadora::SetTitulo(const QString &titulo) { setWindowTitle(titulo); }

void TCalculadora::SetCorDisplay(TColor cor)
{
    QPalette p = edVisor->palette();
    p.setColor(QPalette::Text, ToQColor(cor));
    edVisor->setPalette(p);
}

QString TCalculadora::Visor() const { return edVisor->text(); }

void TCalculadora::Execute() { ShowModal(); }

void TCalculadora::Tecla(QChar tecla)
{
    if (tecla == QLatin1Char('C')) {
        fAcumulado = fAtual = Currency();
        fDigitado.clear();
        fOperacao = QChar();
        fErro = false;
    } else if (fErro) {
        return;  // only C leaves an error
    } else if (tecla.isDigit() || tecla == QLatin1Char(',')) {
        Digito(tecla);
    } else if (tecla == QLatin1Char('<')) {
        fDigitado.chop(1);
        // The value is parsed again from the shortened text, so display and operand stay in step.
        // With no text left, or none to begin with, the current value becomes zero.
        fAtual = Currency::parse(fDigitado.isEmpty() ? QStringLiteral("0") : fDigitado, QLatin1Char(',')).value_or(Currency());
    } else if (tecla == QLatin1Char('=')) {
        Igual();
    } else if (tecla == QLatin1Char('%')) {
        // Percent of the first operand: 200 + 10 % gives 20 as the second operand.
        fAtual = fOperacao.isNull() ? MulDiv(fAtual, Currency::fromInt(1), Currency::fromInt(100))
                                    : MulDiv(fAcumulado, fAtual, Currency::fromInt(100));
        fDigitado.clear();
    } else {
        Operacao(tecla);
    }
    Mostrar();
}

void TCalculadora::Digito(QChar d)
{
    if (d == QLatin1Char(',') && fDigitado.contains(QLatin1Char(','))) return;
    const qsizetype virgula = fDigitado.indexOf(QLatin1Char(','));
    // The count includes the comma: "1,2345" has 6 characters with the comma at 1, and 5 is more
    // than 4, so the number is full, while "1,234" still takes a digit.
    if (virgula >= 0 && fDigitado.size() - virgula > 4) return;  // four decimal places at most
    // The whole part stops at 14 digits, but a comma may still follow.
    if (virgula < 0 && d != QLatin1Char(',') && fDigitado.size() >= 14) return;
    QString novo = fDigitado + d;
    if (novo.startsWith(QLatin1Char(','))) novo.prepend(QLatin1Char('0'));
    // Text and value change together or not at all: a key that would make the text unreadable as
    // currency is ignored.
    if (const auto v = Currency::parse(novo, QLatin1Char(','))) {
        fDigitado = novo;
        fAtual = *v;
    }
}

void TCalculadora::Operacao(QChar op)
{
    // Without a typed second operand the new operator merely replaces the pending one: 2 + * 3 =
    // gives 6.
    if (!fOperacao.isNull() && !fDigitado.isEmpty()) Igual();  // 2 + 3 + goes on from 5
    if (fErro) return;
    fAcumulado = fAtual;
    fOperacao = op;
    fDigitado.clear();
}

void TCalculadora::Igual()
{
    if (fOperacao.isNull()) return;
    // A failed operation, such as 8 / 0, throws before the assignment, so the current value stays
    // as it was and the error flag takes over the display.
    try {
        switch (fOperacao.toLatin1()) {
        case '+': fAtual = fAcumulado + fAtual; break;
        case '-': fAtual = fAcumulado - fAtual; break;
        case '*': fAtual = fAcumulado * fAtual; break;
        case '/': fAtual = fAcumulado / fAtual; break;
        default: break;
        }
    } catch (const Exception &) {
        Erro();
    }
    // The result becomes the first operand for whatever operator comes next, and clearing the text
    // makes the next digit start a new number.
    fAcumulado = fAtual;
    fOperacao = QChar();
    fDigitado.clear();
}

void TCalculadora::Erro() { fErro = true; }

// Typed text is shown as it stands, because formatting the value would swallow a trailing comma or
// zero such as in "1,50" while the user is still typing.
void TCalculadora::Mostrar()
{
    if (fErro)
        edVisor->setText(QStringLiteral("Erro"));
    else if (!fDigitado.isEmpty())
        edVisor->setText(fDigitado);
    else
        edVisor->setText(FormatFloat(QStringLiteral("#,##0.####"), fAtual));
}

// Translates keys to calculator keys and returns true for those it used. Delete stands for C,
// since the letter itself is not among the characters accepted.
bool TCalculadora::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        SetModalResult(mrCancel);
        return true;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Tecla(QLatin1Char('='));
        return true;
    }
    if (event->key() == Qt::Key_Backspace) {
        Tecla(QLatin1Char('<'));
        return true;
    }
    if (event->key() == Qt::Key_Delete) {
        Tecla(QLatin1Char('C'));
        return true;
    }
    const QString t = event->text();
    if (t.size() == 1) {
        QChar c = t[0];
        // Lets the point work as the decimal comma.
        if (c == QLatin1Char('.')) c = QLatin1Char(',');
        if (c.isDigit() || QStringLiteral(",+-*/%=").contains(c)) {
            Tecla(c);
            return true;
        }
    }
    return false;
}
