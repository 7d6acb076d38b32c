#pragma once

#include "foundation/forms/CustomEditEx.h"

// The masked editor of a password the settings keep: it never holds the stored password. When
// one is stored it starts with a stand-in of fixed length; the operator's first change (a key, a
// paste) takes the stand-in away, so the editor then holds only what he typed. Copying is
// refused, as in every masked editor.
class TEditSenha : public TCustomEditEx {
    Q_OBJECT
public:
    explicit TEditSenha(QWidget *parent = nullptr);

    // Starts again, unchanged: the stand-in when a password is stored, else empty.
    void Iniciar(bool guardada);
    // Whether the operator changed the editor since Iniciar: only then is its text the password
    // to store (empty: none).
    bool Trocada() const { return fTrocada; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool BeforeTextChange() override;

private:
    void TirarSubstituto();

    bool fSubstituto = false;
    bool fTrocada = false;
};

// Whether the password typed into the editor can be stored: at most `maximo` characters (0: any
// number), each of them one the settings key takes (SegredoCabe). When not, says why in a box with the
// caption (never showing the password) and puts the focus on the editor.
bool SenhaAceita(TEditSenha &editor, const QString &titulo, int maximo = 0);
