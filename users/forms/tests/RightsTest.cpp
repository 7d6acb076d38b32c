/*
 * Writes rights rows for a user and his profile, logs in through the typed login window of a stub
 * main window, and checks which menu items and form controls end up enabled. Good rows go in
 * through AddRight and AddRightEX, while raw inserts plant rows that must not count. Other tests
 * reuse that data for a failing rights read and for the deletion of users and profiles. The last
 * two cover new ids drawn by two stations and the locking of a data field.
 */
#include "MainWindowStub.h"
#include "UsersFixture.h"

#include "foundation/forms/DBEditEx.h"
#include "platform/db/Connection.h"
#include "platform/db/FieldComponent.h"
#include "platform/db/MemTable.h"
#include "platform/ui/Form.h"
#include "users/FireDACConn.h"
#include "users/UAControls.h"
#include "users/UserAccess.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <set>

namespace {

// The order form as far as its screen rights go (btnCancelarItem, named by the rights, is absent).
class TfmdVendas : public TForm {
    Q_OBJECT
public:
    explicit TfmdVendas(TUserAccess &ua)
    {
        // The object names must equal the component names in the acesso_menuex rows, because both
        // the rights and Control() go by name.
        auto *layout = new QVBoxLayout(this);
        for (const char *name : {"BtnOk", "btnNovoCliente", "BtnDelete"}) {
            auto *button = new QPushButton(QString::fromLatin1(name), this);
            button->setObjectName(QString::fromLatin1(name));
            layout->addWidget(button);
        }
        auto *frete = new QComboBox(this);
        frete->setObjectName(QStringLiteral("cbTipoFrete"));
        layout->addWidget(frete);
        UAControls1 = new TUAControls(this);
        UAControls1->SetUserAccess(&ua);
        UAControls1->SetGroupName(QStringLiteral("Vendas"));
        // With naDisabled a denied control goes grey but stays in view; the login test later
        // switches to naInvisible to see it hidden as well.
        UAControls1->NotAllowed = TUANotAllowed::naDisabled;
        UAControls1->Loaded();
    }
    // Null for a name the constructor did not create, and the callers use the result unchecked, so
    // ask only for the four controls made above.
    QWidget *Control(const char *name) const { return findChild<QWidget *>(QString::fromLatin1(name)); }
    TUAControls *UAControls1;
};

class RightsTest : public UsersFixture {
protected:
    // A rights row whose key was made for another owner (copied from another user's row).
    void CopiedRight(const char *table, int owner, const char *name, const char *form = nullptr)
    {
        // For owner 5 the key is made for 1005 while the row itself says 5, so key and row
        // disagree although each column looks normal.
        const QString key = UA().RightsRowKey(owner + 1000, QString::fromLatin1(name));
        // With a form the row has the five columns of acesso_menuex, without one the four of
        // acesso_menu. The inserts name no columns, so the values must keep the order of the
        // table.
        if (form)
            Db().Exec(QStringLiteral("INSERT INTO %1 VALUES (%2, 'NERP', '%3', '%4', '%5')")
                          .arg(QLatin1String(table)).arg(owner).arg(QLatin1String(name), QLatin1String(form), key));
        else
            Db().Exec(QStringLiteral("INSERT INTO %1 VALUES (%2, 'NERP', '%3', '%4')").arg(QLatin1String(table)).arg(owner).arg(QLatin1String(name), key));
    }
    // "Caixa" with rights on Calculadora1 and on the freight combo, and a bad row for Sobre1; its
    // user "rui" with rights of his own.
    void ProfileAndUser()
    {
        // The profile comes first because its id is passed on as the group of "rui" below.
        fProfile = UA().AddProfile(QStringLiteral("Caixa"));
        UA().AddRight(fProfile, QStringLiteral("Calculadora1"));
        UA().AddRightEX(fProfile, QStringLiteral("NERP"), QStringLiteral("cbTipoFrete"), QStringLiteral("fmdVendas"));
        CopiedRight("acesso_menu", fProfile, "Sobre1");
        // Sobre1 gets a valid row here so that the profile's bad row has something to take away.
        // LoginLogout1 is the item the tests trigger to log him off.
        fRui = AddUser(QStringLiteral("rui"), QStringLiteral("Rui.2024"), QStringLiteral("Rui Costa"),
                       {QStringLiteral("Vendas1"), QStringLiteral("Pedidos1"), QStringLiteral("Sobre1"), QStringLiteral("Manuteno1"),
                        QStringLiteral("LoginLogout1"), QStringLiteral("Acesso1")},
                       fProfile);
        // Right owner and module, wrong key: only the key can deny this item.
        CopiedRight("acesso_menu", fRui, "Configuraes1");
        // The opposite case: the key fits owner and item, and only the module 'OUTRO' differs from
        // 'NERP'.
        Db().Exec(QStringLiteral("INSERT INTO acesso_menu VALUES (%1, 'OUTRO', 'PesquisadeProdutos1', '%2')")
                      .arg(fRui).arg(UA().RightsRowKey(fRui, QStringLiteral("PesquisadeProdutos1"))));
        UA().AddRightEX(fRui, QStringLiteral("NERP"), QStringLiteral("BtnOk"), QStringLiteral("fmdVendas"));
        UA().AddRightEX(fRui, QStringLiteral("OUTRO"), QStringLiteral("btnNovoCliente"), QStringLiteral("fmdVendas"));
        // Passing a form sends this bad row to acesso_menuex, so BtnDelete is tested as a control
        // and not as a menu item.
        CopiedRight("acesso_menuex", fRui, "BtnDelete", "fmdVendas");
    }
    int fProfile = 0;
    int fRui = 0;
};

}  // namespace

TEST_F(RightsTest, ALoginEnablesExactlyTheMenuItemsOfValidRowsOfTheUserAndHisProfile)
{
    Start();
    ProfileAndUser();
    ASSERT_TRUE(TypeLogin(QStringLiteral("rui"), QStringLiteral("Rui.2024")));
    struct Case { const char *item, *rule; bool enabled, visible; };
    // A denied item is normally disabled but still shown. Sobre1 is the exception: a valid row of
    // the user meets a bad row of the profile, and the item is disabled and hidden.
    for (const Case &c : {Case{"Pedidos1", "own valid row", true, true},
                          Case{"Calculadora1", "profile's valid row", true, true},
                          Case{"Sobre1", "profile's bad row takes the user's away", false, false},
                          Case{"Configuraes1", "row copied from another owner", false, true},
                          Case{"PesquisadeProdutos1", "row of another module", false, true},
                          Case{"Acesso", "no row", false, true}}) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(Item(c.item)->isEnabled(), c.enabled) << c.item;
        EXPECT_EQ(Item(c.item)->isVisible(), c.visible) << c.item;
    }
    // The profile's rows are held for the login, the user's own too.
    ASSERT_TRUE(UA().CurrentUser().PerfilGrupo);
    EXPECT_EQ(UA().CurrentUser().Profile, fProfile);
}

TEST_F(RightsTest, ScreenComponentsWithoutAValidRightAreLockedAndFollowEveryLoginAndLogoff)
{
    Start();
    ProfileAndUser();
    ASSERT_TRUE(TypeLogin(QStringLiteral("rui"), QStringLiteral("Rui.2024")));
    auto *form = new TfmdVendas(UA());
    form->setObjectName(QStringLiteral("TfmdVendas"));  // as the MDI manager names its children
    Main().AddMDIChild(form);
    // The form is known by its name without the leading T, which must be the spelling used in the
    // form column of the rights rows.
    EXPECT_EQ(form->UAControls1->ActiveForm(), QStringLiteral("fmdVendas"));

    // Puts all four controls into one string, such as "BtnOk:on btnNovoCliente:off,hidden", so a
    // failure shows the whole picture. isHidden() is asked instead of !isVisible() because it
    // reports the control's own hiding, not that of a parent that is not on screen.
    const auto states = [form] {
        QStringList s;
        for (const char *name : {"BtnOk", "cbTipoFrete", "btnNovoCliente", "BtnDelete"})
            s << QStringLiteral("%1:%2%3").arg(QLatin1String(name), form->Control(name)->isEnabled() ? "on" : "off",
                                               form->Control(name)->isHidden() ? ",hidden" : "");
        return s.join(QLatin1Char(' '));
    };
    // Own right, profile's right, another module's row, a copied row.
    EXPECT_EQ(states(), QStringLiteral("BtnOk:on cbTipoFrete:on btnNovoCliente:off BtnDelete:off"));

    // The form stays open through the logoff, and its controls must lock without the test calling
    // ApplyRights.
    Item("LoginLogout1")->trigger();
    Settle();
    EXPECT_EQ(states(), QStringLiteral("BtnOk:off cbTipoFrete:off btnNovoCliente:off BtnDelete:off"));
    // Only "rui" and his profile were given rows, so the initial login finds the same four
    // controls locked.
    ASSERT_TRUE(TypeLogin(QStringLiteral("Suporte"), kSuportePassword));
    EXPECT_EQ(states(), QStringLiteral("BtnOk:off cbTipoFrete:off btnNovoCliente:off BtnDelete:off"));
    Item("LoginLogout1")->trigger();
    Settle();
    ASSERT_TRUE(TypeLogin(QStringLiteral("rui"), QStringLiteral("Rui.2024")));
    EXPECT_EQ(states(), QStringLiteral("BtnOk:on cbTipoFrete:on btnNovoCliente:off BtnDelete:off"));

    // Changing the mode is followed by ApplyRights so that the denied controls are treated anew;
    // the two allowed ones must not change.
    form->UAControls1->NotAllowed = TUANotAllowed::naInvisible;
    form->UAControls1->ApplyRights();
    EXPECT_EQ(states(), QStringLiteral("BtnOk:on cbTipoFrete:on btnNovoCliente:off,hidden BtnDelete:off,hidden"));

    // Each entry registered for this form has to carry the group set in its constructor; entries
    // of other forms are passed over.
    const TUAExtraRights &rights = UA().ExtraRights();
    for (int i = 0; i < rights.Count(); ++i) {
        if (rights.Items(i).FormName == QStringLiteral("fmdVendas")) {
            EXPECT_EQ(rights.Items(i).GroupName, QStringLiteral("Vendas"));
        }
    }
}

TEST_F(RightsTest, RightsThatCouldNotBeReadAllowNothing)
{
    Start();
    ProfileAndUser();
    ASSERT_TRUE(TypeLogin(QStringLiteral("rui"), QStringLiteral("Rui.2024")));
    auto *form = new TfmdVendas(UA());
    form->setObjectName(QStringLiteral("TfmdVendas"));
    Main().AddMDIChild(form);
    // Shows that the right was there before the failure, so the denial further down is a real
    // change.
    ASSERT_TRUE(form->UAControls1->Allowed(QStringLiteral("BtnOk")));

    // A new application whose select fails keeps nothing of the last one.
    TUATableRights &rights = UA().TableRights();
    // rights is a reference into the user access object, so the real name has to be kept to undo
    // the change.
    const QString table = rights.TableName;
    rights.TableName = QStringLiteral("acesso_nao_existe");
    EXPECT_ANY_THROW(form->UAControls1->ApplyRights());
    // Put back before the checks, so the denials below come from what the failed read left behind
    // and not from the wrong table name.
    rights.TableName = table;
    for (const char *name : {"BtnOk", "cbTipoFrete", "btnNovoCliente"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(form->UAControls1->Allowed(QString::fromLatin1(name)));
    }
    // One successful read in the same login is enough to bring the right back.
    form->UAControls1->ApplyRights();
    EXPECT_TRUE(form->UAControls1->Allowed(QStringLiteral("BtnOk")));
}

TEST_F(RightsTest, ADeletedUserTakesItsRightsAlongAndItsIdIsNeverHandedOutAgain)
{
    Start();
    ProfileAndUser();
    // The user owns rows in both rights tables, so the counts below prove that each of them is
    // emptied along with the user row.
    EXPECT_TRUE(UA().DeleteUser(fRui));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_operadores WHERE idOperador = %1").arg(fRui)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_menu WHERE idOperador = %1").arg(fRui)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_menuex WHERE idOperador = %1").arg(fRui)), 0);
    // Users and profiles share acesso_operadores, so an id alone does not tell them apart. The
    // refusal also leaves the profile in place for the second half of the test.
    EXPECT_FALSE(UA().DeleteUser(fProfile)) << "a profile is not a user";

    // fRui was the last id given out and its row is gone, so a rule of highest id plus one would
    // hand it out again. The new id must lie above it, or rows left under the old id would pass to
    // the new user.
    const int next = AddUser(QStringLiteral("rui2"), QStringLiteral("Outra.1"), QStringLiteral("Rui Novo"));
    EXPECT_GT(next, fRui);
    ASSERT_TRUE(TypeLogin(QStringLiteral("rui2"), QStringLiteral("Outra.1")));
    EXPECT_FALSE(Item("Pedidos1")->isEnabled());

    // Maria has no rights of her own and only belongs to the profile, which shows what its
    // deletion does to a member.
    const int maria = AddUser(QStringLiteral("maria"), QStringLiteral("M.2024"), QStringLiteral("Maria"), {}, fProfile);
    EXPECT_TRUE(UA().DeleteProfile(fProfile));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_menu WHERE idOperador = %1").arg(fProfile)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_menuex WHERE idOperador = %1").arg(fProfile)), 0);
    // Her group must become NULL while her row stays; COALESCE turns the NULL into a text that can
    // be compared.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT COALESCE(idGrupoOperadores, 'nulo') FROM acesso_operadores WHERE idOperador = %1")
                             .arg(maria)),
              QStringLiteral("nulo"));
}

TEST_F(RightsTest, TwoStationsNeverGetTheSameNewId)
{
    Start();
    // A second station: its own connection and component on the same database.
    TFDConnection other;
    FillParams(other);
    other.Open();
    TUAFireDACConn connector;
    connector.SetConnection(&other);
    // Locals are destroyed in reverse order, so station2 goes before the window, the connector and
    // the connection it was given. Keep it declared last.
    QObject window;
    TUserAccess station2(&window);
    ConfigureMainWindowUserAccess(station2, &window, &connector);

    std::set<int> ids;
    // The stations take turns, so each draws an id right after the other has drawn one.
    for (int i = 0; i < 3; ++i) {
        ids.insert(UA().NewUserId());
        ids.insert(station2.NewUserId());
    }
    // A set drops duplicates: three rounds of two ids give a size of 6 only if all differ.
    EXPECT_EQ(ids.size(), 6u);
    // The set is sorted, so its first element is the smallest id.
    EXPECT_GT(*ids.begin(), 1) << "above the initial login";
}

// A protected data field of a screen is locked read-only and shows "(Campo Bloqueado)" in its
// editor and its grid; unlocked, it shows and takes its value again.
TEST_F(RightsTest, ALockedDataFieldShowsCampoBloqueadoReadOnly)
{
    QWidget form;
    TFDMemTable pessoas;
    // The dataset name and the field name run together into "zqPessoaslimiteCredito", the
    // component name used for locking below, so the two must stay in step.
    pessoas.SetName(QStringLiteral("zqPessoas"));
    pessoas.FieldDefs().Add("limiteCredito", ftCurrency);
    pessoas.CreateDataSet();
    pessoas.Append();
    pessoas.FieldByName("limiteCredito").AsString = QStringLiteral("1500");
    pessoas.Post();
    new TFieldComponent(&form, pessoas, QStringLiteral("limiteCredito"));
    auto *edit = new TDBEditEx(&form);
    edit->SetDataBinding(&pessoas, QStringLiteral("limiteCredito"));
    TField &limite = pessoas.FieldByName("limiteCredito");
    ASSERT_EQ(edit->text(), QStringLiteral("1500,00"));

    // The last argument decides about hiding: false keeps the locked field visible, true below
    // also makes it invisible.
    UA().LockComponent(&form, QStringLiteral("zqPessoaslimiteCredito"), false);
    EXPECT_TRUE(limite.GetReadOnly());
    EXPECT_TRUE(limite.GetVisible());
    EXPECT_EQ(limite.DisplayText(), QStringLiteral("(Campo Bloqueado)"));
    EXPECT_EQ(edit->text(), QStringLiteral("(CAMPO BLOQUEADO)"));  // the editor shows capitals
    EXPECT_TRUE(edit->isReadOnly());
    UA().LockComponent(&form, QStringLiteral("zqPessoaslimiteCredito"), true);
    EXPECT_FALSE(limite.GetVisible());

    // A single unlock undoes both locks, the read-only state as well as the hiding.
    UA().UnlockComponent(&form, QStringLiteral("zqPessoaslimiteCredito"));
    EXPECT_FALSE(limite.GetReadOnly());
    EXPECT_TRUE(limite.GetVisible());
    // The text in brackets only covered the value: 1500 is still there, plain in the field and
    // with two decimals in the editor.
    EXPECT_EQ(limite.DisplayText(), QStringLiteral("1500"));
    EXPECT_EQ(edit->text(), QStringLiteral("1500,00"));
    EXPECT_FALSE(edit->isReadOnly());
}

#include "RightsTest.moc"
