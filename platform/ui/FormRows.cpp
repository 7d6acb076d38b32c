#include "platform/ui/FormRows.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

void NomearControle(QWidget *control, const char *nome) { control->setObjectName(QLatin1String(nome)); }

TFormRows::TFormRows(QWidget *area, int pares, QBoxLayout *pagina, TPosicaoRotulo rotulos)
    : fArea(area), fGrade(pagina ? new QGridLayout : new QGridLayout(area)), fPares(pares), fPagina(pagina),
      fAcima(rotulos == TPosicaoRotulo::Acima)
{
    if (pagina) pagina->addLayout(fGrade);
    if (fAcima)
        for (int c = 0; c < pares; ++c) fGrade->setColumnStretch(c, 1);
    else
        for (int c = 1; c < pares * 2; c += 2) fGrade->setColumnStretch(c, 1);
}

TFormRow TFormRows::Linha()
{
    // With the captions above, a row is two lines of the grid: the captions', the controls'.
    const int linhas = fAcima ? 2 : 1;
    FolgaDepois(fLinhas + linhas);
    const int linha = fLinhas;
    fLinhas += linhas;
    return TFormRow(*this, linha);
}

QHBoxLayout *TFormRows::Botoes()
{
    if (fBotoes) return fBotoes;
    fBotoes = new QHBoxLayout;
    fBotoes->addStretch(1);
    if (fPagina) {
        if (!fSemFolga) fPagina->addStretch(1);
        fPagina->addLayout(fBotoes);
        return fBotoes;
    }
    // An empty row takes the height left, so the buttons keep to the bottom.
    FolgaDepois(fLinhas++);
    fGrade->addLayout(fBotoes, fLinhas++, 0, 1, fAcima ? fPares : fPares * 2);
    return fBotoes;
}

void TFormRows::Estica(QWidget *control)
{
    const int index = fGrade->indexOf(control);
    if (index < 0) return;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    fGrade->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    fEsticada = row;
    FolgaDepois(row);
}

void TFormRows::ColocarNoRotulo(QWidget *control, int linha, int coluna)
{
    // With the captions above, the caption's place is its line of the row, a pair one column.
    if (fAcima)
        fGrade->addWidget(control, linha, coluna / 2);
    else
        fGrade->addWidget(control, linha, coluna);
}

void TFormRows::Colocar(QWidget *control, QLabel *rotulo, int linha, int coluna, int pares)
{
    if (fAcima) {
        // The row's columns count a pair as two; here a pair is one column.
        if (rotulo) {
            rotulo->setBuddy(control);
            fGrade->addWidget(rotulo, linha, coluna / 2, 1, pares);
        }
        fGrade->addWidget(control, linha + 1, coluna / 2, 1, pares);
        return;
    }
    if (rotulo) {
        rotulo->setBuddy(control);
        fGrade->addWidget(rotulo, linha, coluna);
        ++coluna;
    }
    fGrade->addWidget(control, linha, coluna, 1, pares * 2 - (coluna % 2));
}

void TFormRows::FolgaDepois(int linha)
{
    // A stretched row keeps the height left through the rows declared after it.
    if (fEsticada >= 0) linha = fEsticada;
    for (int r = 0; r < fGrade->rowCount(); ++r) fGrade->setRowStretch(r, 0);
    if (fSemFolga && fEsticada < 0) return;
    fGrade->setRowStretch(linha, 1);
}

void TFormRows::SemFolga()
{
    fSemFolga = true;
    FolgaDepois(fLinhas);
}

TFormRow &TFormRow::Por(int pares, const TRotulo &rotulo, QWidget *control)
{
    // A blank caption only keeps the control in the controls' column (a check box under the
    // editors): no label, so the row goes when the control is hidden.
    const bool semRotulo = rotulo.Texto.isEmpty() && !rotulo.Nome;
    fRotulo = semRotulo ? nullptr : new QLabel(rotulo.Texto, fForm->Area());
    if (rotulo.Nome) NomearControle(fRotulo, rotulo.Nome);
    fForm->Colocar(control, fRotulo, fLinha, semRotulo ? fColuna + 1 : fColuna, pares);
    fColuna += pares * 2;
    fUltimo = control;
    return *this;
}

TFormRow &TFormRow::Por(int pares, QWidget *control)
{
    fRotulo = nullptr;
    fForm->Colocar(control, nullptr, fLinha, fColuna, pares);
    fColuna += pares * 2;
    fUltimo = control;
    return *this;
}

TFormRow &TFormRow::PorAoLado(QWidget *button)
{
    QGridLayout *grade = fForm->Grade();
    const int index = fUltimo ? grade->indexOf(fUltimo) : -1;
    if (index < 0) return Por(button);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grade->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    delete grade->takeAt(index);
    // A nested layout, not a box widget: the controls stay the area's children, in the focus order
    // they were made in.
    auto *par = new QHBoxLayout;
    par->setSpacing(2);
    par->addWidget(fUltimo, 1);
    par->addWidget(button);
    grade->addLayout(par, row, column, rowSpan, columnSpan);
    return *this;
}
