#pragma once

#include <QString>
#include <utility>

class QBoxLayout;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QWidget;

// A caption of a form's row: its text, and the object name of its label where the form changes
// the text later or a right names it. A blank caption (no text, no name) makes no label and only
// keeps the control in the controls' column (a check box under the editors).
struct TRotulo {
    TRotulo(const char *texto) : Texto(QString::fromUtf8(texto)) {}
    TRotulo(QString texto) : Texto(std::move(texto)) {}
    TRotulo(const char *nome, QString texto) : Nome(nome), Texto(std::move(texto)) {}

    const char *Nome = nullptr;
    QString Texto;
};

class TFormRows;

// One row of a form being declared. Each call makes a control on the form's area with its object
// name, puts it after the row's last item and returns it; a control spans `pares` caption-and-
// control pairs of the form (one unless given). Without a caption the control takes the caption's
// column as well (a panel, a check box, a button). The arguments after the name and caption go to
// the control's constructor, before its parent.
class TFormRow {
public:
    template <class W, class... A>
    W *Campo(const char *nome, const TRotulo &rotulo, A &&...args)
    {
        return Campo<W>(1, nome, rotulo, std::forward<A>(args)...);
    }
    template <class W, class... A>
    W *Campo(int pares, const char *nome, const TRotulo &rotulo, A &&...args)
    {
        W *w = Fazer<W>(nome, std::forward<A>(args)...);
        Por(pares, rotulo, w);
        return w;
    }
    template <class W, class... A>
    W *Controle(const char *nome, A &&...args)
    {
        return Controle<W>(1, nome, std::forward<A>(args)...);
    }
    template <class W, class... A>
    W *Controle(int pares, const char *nome, A &&...args)
    {
        W *w = Fazer<W>(nome, std::forward<A>(args)...);
        Por(pares, w);
        return w;
    }
    // A control in the caption's place, standing for the caption of the control after it, which
    // takes a blank caption (a radio button choosing the list beside it).
    template <class W, class... A>
    W *NoRotulo(const char *nome, A &&...args);
    // A button at the right of the row's last control, the two of them one control of the row.
    template <class W, class... A>
    W *AoLado(const char *nome, A &&...args)
    {
        W *w = Fazer<W>(nome, std::forward<A>(args)...);
        PorAoLado(w);
        return w;
    }

    // A control made elsewhere: a panel with its own layout, one a helper makes bound to a field.
    // It becomes the area's child; Tab visits it where it was made on the area, or where it is put
    // when it was made elsewhere.
    TFormRow &Por(int pares, const TRotulo &rotulo, QWidget *control);
    TFormRow &Por(const TRotulo &rotulo, QWidget *control) { return Por(1, rotulo, control); }
    TFormRow &Por(int pares, QWidget *control);
    TFormRow &Por(QWidget *control) { return Por(1, control); }
    TFormRow &PorAoLado(QWidget *button);
    // The caption label of the row's last control (null when it has none).
    QLabel *Rotulo() const { return fRotulo; }

private:
    friend class TFormRows;
    TFormRow(TFormRows &form, int linha) : fForm(&form), fLinha(linha) {}
    template <class W, class... A>
    W *Fazer(const char *nome, A &&...args);

    TFormRows *fForm;
    int fLinha;
    int fColuna = 0;
    QWidget *fUltimo = nullptr;
    QLabel *fRotulo = nullptr;
};

// A form declared row by row on `area` (which must have no layout yet): each row its items left to
// right in `pares` caption-and-control pairs, the controls' columns sharing the width, the rows
// kept at the top, each caption the buddy of its control. Tab visits the controls in the order
// they were declared, so a form declares them in the order of its rows:
//
//     TFormRows form(area, 2);
//     TFormRow nome = form.Linha();
//     dbeNome = nome.Campo<TDBEditEx>(2, "dbeNome", "Nome");
//     TFormRow endereco = form.Linha();
//     dbeTel = endereco.Campo<TDBEditEx>("dbeTel", "Fone");
//     dbeCidade = endereco.Campo<TDBEditEx>("dbeCidade", "Cidade");
//     btnCidade = endereco.AoLado<QToolButton>("btnCidade");
//     btnOk = form.Botao<QPushButton>("btnOk", QStringLiteral("OK"));
//
// The caller may set the grid's margins and spacing. Where the area holds more than the form (a
// header above it), the grid goes into the area's `pagina` instead, and the buttons' row after
// the height the page has left. A narrow dialog puts its captions `Acima` their controls: each
// pair is then one column, the caption on top of its control, and a control without a caption
// stands in the controls' line of its row (a check box beside an editor).
enum class TPosicaoRotulo { AoLado, Acima };

class TFormRows {
public:
    TFormRows(QWidget *area, int pares = 1, QBoxLayout *pagina = nullptr, TPosicaoRotulo rotulos = TPosicaoRotulo::AoLado);
    TFormRows(const TFormRows &) = delete;
    TFormRows &operator=(const TFormRows &) = delete;

    TFormRow Linha();
    // The row of the form's buttons, at its bottom right: the height left stays above it.
    QHBoxLayout *Botoes();
    // A button of the buttons' row, after the ones declared before it.
    template <class W, class... A>
    W *Botao(const char *nome, A &&...args);
    // A button at the left end of the buttons' row, after the left ones declared before it (the
    // log's "Filtrar" and "Apagar", its "Sair" at the right).
    template <class W, class... A>
    W *BotaoAEsquerda(const char *nome, A &&...args);
    // The row of the control takes the height the area has left, instead of the space after the
    // last row (a memo under its caption).
    void Estica(QWidget *control);
    // Declared before the rows: the form keeps no space after them. A window sized to its content
    // is then as tall as its rows (a dialog of one row, which Qt would otherwise raise to the least
    // height of a window that can grow), and an area of a fixed size shares its height among the
    // rows whose captions and controls grow (the login box's panel, whose rows stand apart). A
    // stretched row still takes the height left.
    void SemFolga();

    QWidget *Area() const { return fArea; }
    QGridLayout *Grade() const { return fGrade; }

private:
    friend class TFormRow;
    void Colocar(QWidget *control, QLabel *rotulo, int linha, int coluna, int pares);
    void ColocarNoRotulo(QWidget *control, int linha, int coluna);
    void FolgaDepois(int linha);

    QWidget *fArea;
    QGridLayout *fGrade;
    int fPares;
    QBoxLayout *fPagina;
    bool fAcima;
    int fLinhas = 0;
    int fEsticada = -1;
    bool fSemFolga = false;
    QHBoxLayout *fBotoes = nullptr;
    int fBotoesAEsquerda = 0;
};

void NomearControle(QWidget *control, const char *nome);

template <class W, class... A>
W *TFormRow::Fazer(const char *nome, A &&...args)
{
    W *w = new W(std::forward<A>(args)..., fForm->Area());
    NomearControle(w, nome);
    return w;
}

template <class W, class... A>
W *TFormRow::NoRotulo(const char *nome, A &&...args)
{
    W *w = Fazer<W>(nome, std::forward<A>(args)...);
    fRotulo = nullptr;
    fForm->ColocarNoRotulo(w, fLinha, fColuna);
    fUltimo = w;
    return w;
}

template <class W, class... A>
W *TFormRows::Botao(const char *nome, A &&...args)
{
    W *w = new W(std::forward<A>(args)..., fArea);
    NomearControle(w, nome);
    Botoes()->addWidget(w);
    return w;
}

template <class W, class... A>
W *TFormRows::BotaoAEsquerda(const char *nome, A &&...args)
{
    W *w = new W(std::forward<A>(args)..., fArea);
    NomearControle(w, nome);
    Botoes()->insertWidget(fBotoesAEsquerda++, w);
    return w;
}
