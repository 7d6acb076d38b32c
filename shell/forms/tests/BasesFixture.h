#pragma once

#include "platform/dialogs/DialogService.h"
#include "shell/forms/fchBase.h"
#include "shell/forms/lstBase.h"
#include "test_support/TestDatabase.h"

#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class QPlainTextEdit;
class TDBEditEx;
class TDBGridEx;
class TDM1;
class TEditEx;
class TFDQuery;
class TMdiParentForm;
class TUAFireDACConn;
class TUserAccess;

// The query the test screens share, as screens share the data module's: the fixture's.
extern TFDQuery *gConsultaTeste;

// A list over the test table, opening TfchTeste; besides the grid it holds a search edit, a memo
// and the program's data grid TDBGridEx over the same query, to tell where keys act.
class TlstTeste : public TlstBase {
    Q_OBJECT
public:
    TlstTeste();
    TEditEx *edtBusca;
    QPlainTextEdit *mmoNotas;
    TDBGridEx *grdDados;
    int fBuscas = 0;
};

// The record form of the test table: the name (required) and the note.
class TfchTeste : public TfchBase {
    Q_OBJECT
public:
    TfchTeste();
    TDBEditEx *dbeNome;
    TDBEditEx *dbeObs;
};

// A fresh database with table cadastro_teste (id AUTO_INCREMENT, nome NOT NULL, obs) holding
// "Carla", "Ana" and "Bruno", the data module on it, and a main window carrying the user component
// UserAccess1 (configured as the station's, its tables made) with the rights items of the test
// screens: BtnAdd, BtnEdit and BtnDelete of lstTeste, BtnOk of fchTeste.
class BasesTest : public DbTest {
public:
    BasesTest();
    ~BasesTest() override;

protected:
    void SetUp() override;
    void TearDown() override;

    TDM1 &DM() { return *fDM; }
    TMdiParentForm &Principal() { return *fPrincipal; }

    // A user with the given rights on the test screens ("BtnAdd", ... as "lstTeste.BtnAdd").
    int CriarOperador(const QString &login, const QStringList &direitos);
    // Logs the operator in (the open screens' rights follow) and makes him the program's current
    // operator, as the main window does at its activation.
    void Entrar(const QString &login);
    // The screen opened through the MDI form manager, shown and active.
    template <class T>
    T *Abrir();
    // The record form open now, nullptr when none.
    TfchTeste *Ficha() const;
    // The texts of the messages shown since the last call.
    QStringList Mensagens();
    // Lets deferred deletions and queued calls run.
    static void Assentar();
    int Contar(const QString &sql) { return Db().Value(sql).toInt(); }

    ScopedScriptedDialogs fDialogos;

private:
    TForm *AbrirForm(const TFormClass &classe);

    QTemporaryDir fHome;
    std::unique_ptr<TDM1> fDM;
    std::unique_ptr<TFDQuery> fConsulta;
    std::unique_ptr<TMdiParentForm> fPrincipal;
    TUserAccess *fUA = nullptr;
    TUAFireDACConn *fConector = nullptr;
};

template <class T>
T *BasesTest::Abrir()
{
    return qobject_cast<T *>(AbrirForm(FormClass<T>()));
}
