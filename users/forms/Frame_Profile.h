#pragma once

#include <QWidget>

class QPushButton;
class TDBGridEx;
class TFormUserPerf;

// The console's profiles page: the profiles by name, and the buttons that add, rename and delete
// one and open its rights.
class TFrame_Profile : public QWidget {
    Q_OBJECT
public:
    TFrame_Profile(TFormUserPerf &console, QWidget *parent = nullptr);
    ~TFrame_Profile() override;

    void SetWindow();

private:
    TDBGridEx *DbGridPerf;
    QPushButton *BtnClose, *BtnAcePer, *BtnExcPer, *BtnAltPer, *BtnAddPer;

    void BtnAddPerClick();
    void BtnAltPerClick();
    void BtnExcPerClick();
    void BtnAcePerClick();
    bool HasRow() const;

    TFormUserPerf &fConsole;
};
