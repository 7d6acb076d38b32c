#pragma once

#include "data/ReturnRecords.h"
#include "foundation/Aviso.h"
#include "sales/ConfigSenhaLiberacao.h"

#include <QString>

class TFDConnection;
class TUserAccess;

// The supervisor password that releases an operation a sale rule blocks: a sale to a customer in
// debt or over the limit (ParaCliente), or a discount, surcharge, entry or unit price beyond the
// plan (ParaDesconto). It accepts the release password kept in the settings table or the login
// password of an operator whose sector may release that kind. Created per use, freed by the
// caller; the box is modal, on the main thread.
//
// The connection is the release's own (the data module's auxiliary one): the count of wrong
// answers is kept in the settings table for every station and committed there at once, so it
// must hold no unit of work of the caller when a release is asked.
class TSenha {
public:
    explicit TSenha(TFDConnection *aConetor) : fConetor(aConetor) {}

    QString Titulo;  // caption of the password box
    QString Texto;   // its prompt: what is blocked and why
    // The password box the screen sets; none set: nothing typed, so nothing is released.
    TDigitar Digitar;
    // Whose audit log records a lock (the main window's user component); none, no line.
    TUserAccess *Usuarios = nullptr;

    // Without a release password stored the operation is released at once, with "Sem Senha"
    // and no box. Otherwise the box asks: the release password (exactly, letter case counts) or
    // the login password of an operator whose sector has the kind's flag releases ("Senha
    // correta."); anything else does not ("Senha errada."), an empty text included, which does
    // not count as a wrong answer; a cancelled box is no answer: refused with no message. With MudarSenha a release by the
    // stored password replaces it with a fresh one of 4 digits, written in the caller's unit of
    // work (not committed).
    //
    // After TentativasAntesDoBloqueio wrong answers in a row for a kind, on any stations, the
    // kind is refused without asking for MinutosBloqueio minutes of the server's clock, and the
    // lock is written to the audit log. Only a right answer after that time, or a new release
    // password (GravarSenhaLiberacao), lifts it: a wrong one locks it again. An answer given
    // while another station locked the kind is refused as the lock is.
    //
    // Value True means released; HasError only an error (then Value is False).
    TReturnBoolean ParaCliente(bool MudarSenha);
    TReturnBoolean ParaDesconto(bool MudarSenha);

    // A fresh 4-digit release password in place of the stored one (not committed); false, and
    // nothing written, when none is stored. Errors are raised with their message.
    bool ResetarSenhaCliente();
    bool ResetarSenhaDesconto();

    static constexpr int TentativasAntesDoBloqueio = 5;
    static constexpr int MinutosBloqueio = 5;

private:
    TReturnBoolean Pedir(TTipoSenha tipo, bool MudarSenha);
    bool Resetar(TTipoSenha tipo);
    // The answer counted for every station; the lock's message when the kind is locked now.
    QString Contar(TTipoSenha tipo, bool certa);
    void RegistrarBloqueio(TTipoSenha tipo, int erradas, const QDateTime &ate);

    TFDConnection *fConetor;
};

// The release password of that kind as the settings keep it (TConfigSenhaLiberacao): enciphered
// with the settings cipher; an empty text stores none. A new
// password lifts the kind's lock of wrong answers. Commits only when told to. Errors are raised
// ("Erro SetConfig.\r"...).
void GravarSenhaLiberacao(TFDConnection &conexao, TTipoSenha tipo, const QString &senha, bool Commit);
