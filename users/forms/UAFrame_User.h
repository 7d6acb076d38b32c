#pragma once

#include <QWidget>

class QPushButton;
class TDBGridEx;
class TFormUserPerf;

// The console's users page: the users by login, and the buttons that add, alter and delete one,
// set his password and open his rights.
class TUAFrame_User : public QWidget {
    Q_OBJECT
public:
    TUAFrame_User(TFormUserPerf &console, QWidget *parent = nullptr);
    ~TUAFrame_User() override;

    void SetWindow();

private:
    // Enables the buttons the current row allows.
    void SetUserButtons();

    TDBGridEx *DbGridUser;
    QPushButton *btAdic, *BtAlt, *BtExclui, *BtAcess, *BtPass, *BtnClose;

    void btAdicClick();
    void BtAltClick();
    void BtExcluiClick();
    void BtPassClick();
    void BtAcessClick();
    bool HasRow() const;

    TFormUserPerf &fConsole;
};
