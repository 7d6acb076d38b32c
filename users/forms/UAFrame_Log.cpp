/*
 * Lists the audit log in a grid and lets the operator narrow the listing or delete lines.
 * SetWindow must be called after construction: it fills the controls and makes the first listing.
 * From then on Selection() turns the controls into criteria, fViewer lists or deletes by them, and
 * Show hands the new data set to the grid. fDSLog owns the set the grid displays, so the grid is
 * detached or given another set before the old one is freed.
 */
#include "users/forms/UAFrame_Log.h"

#include "foundation/MsgBox.h"
#include "foundation/forms/DBGridEx.h"
#include "platform/db/DataSet.h"
#include "platform/os/Clock.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/FormRows.h"
#include "users/DataConnector.h"
#include "users/UserAccess.h"
#include "users/forms/FormUserPerf.h"
#include "users/forms/Named_p.h"
#include "users/forms/UAGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// One icon per level: low, normal, high, critical.
QIcon LevelIcon(int level)
{
    static const QStyle::StandardPixmap icons[4] = {QStyle::SP_MessageBoxInformation, QStyle::SP_FileDialogInfoView,
                                                    QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical};
    // Levels above 3 get the critical icon and negative ones the first, so the index stays within
    // the four entries.
    return QApplication::style()->standardIcon(icons[std::clamp(level, 0, 3)]);
}

// NIVEL as its icon, centred at the top of the cell; DATA as a date and time.
class TLogCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QString Field(const QModelIndex &index)
    {
        // The field name comes from the model's header under its own role, because the visible
        // caption is a settable text; upper case makes the comparisons below ignore the case of
        // the name.
        return index.model()->headerData(index.column(), Qt::Horizontal, TDataSetModel::FieldNameRole).toString().toUpper();
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        bool isNumber = false;
        const int level = index.data(Qt::DisplayRole).toString().toInt(&isNumber);
        // Anything but a whole number from 0 up in NIVEL, such as an empty cell, is painted as
        // ordinary text.
        if (Field(index) != QStringLiteral("NIVEL") || !isNumber || level < 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &background, painter);
        const int size = std::min(16, option.rect.height());
        // QRect::right() is left + width - 1: a cell at 100, 60 wide, has right 159, so a 16-pixel
        // icon starts at (100 + 159 - 16) / 2 = 121.
        const int left = (option.rect.left() + option.rect.right() - size) / 2;
        LevelIcon(level).paint(painter, QRect(left, option.rect.top(), size, size));
    }

    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The base paint calls this virtual method too, so changing the text here is enough to
        // format the DATA column.
        if (Field(index) == QStringLiteral("DATA")) option->text = LogDateText(index.data(Qt::DisplayRole).toString());
    }
};

void Layout(TDataSet &ds, const TUALogControlFormMSG &t)
{
    const struct { const char *name; const QString &title; int chars; } columns[] = {
        {"APPLICATIONID", t.ColAppID, 8}, {"NIVEL", t.ColLevel, 4}, {"MSG", t.ColMessage, 37},
        {"nome", t.ColUser, 17}, {"DATA", t.ColDate, 16}};
    // All columns are hidden first, so a field the query brings beyond the five above stays out of
    // the grid; one of the five that is absent is skipped.
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields()[i].Visible = false;
    for (const auto &c : columns) {
        if (TField *f = ds.FindField(QString::fromLatin1(c.name))) {
            f->Visible = true;
            f->DisplayLabel = c.title;
            f->DisplayWidth = c.chars;
        }
    }
}

}  // namespace

TUAFrame_Log::TUAFrame_Log(TUserAccess &userAccess, QWidget *parent) : QWidget(parent), fUA(userAccess), fViewer(userAccess)
{
    setObjectName(QStringLiteral("UAFrame_Log"));
    DBGrid1 = Named(new TDBGridEx(this), "DBGrid1");
    DBGrid1->setItemDelegate(new TLogCellDelegate(DBGrid1));

    // Three pairs: the two days share the width of the user above them, one column each, the
    // second day's taking the spare column of its pair. The captions' columns share the width with
    // the controls' (the spare one stays out). Tab goes through the days before the level, so the
    // user's row gets its level after the days' row is declared.
    auto *Panel1 = Named(new QWidget(this), "Panel1");
    TFormRows filtro(Panel1, 3);
    for (int c = 0; c < 6; ++c) filtro.Grade()->setColumnStretch(c, c == 3 ? 0 : 1);
    filtro.Grade()->setContentsMargins(16, 4, 16, 4);
    const QString semTexto;  // the captions' texts come from the settings (SetWindow)
    TFormRow usuario = filtro.Linha();
    ComboUsuario = usuario.Campo<QComboBox>(2, "ComboUsuario", {"lbUsuario", semTexto});
    lbUsuario = usuario.Rotulo();
    TFormRow data = filtro.Linha();
    Data1 = data.Campo<QDateEdit>("Data1", {"lbData", semTexto});
    lbData = data.Rotulo();
    Data2 = data.Controle<QDateEdit>("Data2");
    for (QDateEdit *d : {Data1, Data2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    ComboNivel = usuario.Campo<QComboBox>("ComboNivel", {"lbNivel", semTexto});
    lbNivel = usuario.Rotulo();
    ComboNivel->setIconSize(QSize(16, 16));
    Bevel3 = filtro.Linha().Controle<QFrame>(3, "Bevel3");
    Bevel3->setFrameShape(QFrame::HLine);
    Bevel3->setFrameShadow(QFrame::Sunken);
    btfiltro = filtro.BotaoAEsquerda<QPushButton>("btfiltro", QStringLiteral("Filtrar"));
    btfiltro->setEnabled(false);
    btexclui = filtro.BotaoAEsquerda<QPushButton>("btexclui", QStringLiteral("&Apagar"));
    btfecha = filtro.Botao<QPushButton>("btfecha");

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(DBGrid1, 1);
    page->addWidget(Panel1);

    // FiltrarLog disables Filtrar again, so an enabled button means that a criterion was touched
    // since the last listing.
    const auto criteriaChanged = [this] { btfiltro->setEnabled(true); };
    connect(ComboUsuario, &QComboBox::currentIndexChanged, this, criteriaChanged);
    connect(ComboNivel, &QComboBox::currentIndexChanged, this, criteriaChanged);
    connect(Data1, &QDateEdit::dateChanged, this, criteriaChanged);
    connect(Data2, &QDateEdit::dateChanged, this, criteriaChanged);
    connect(btfiltro, &QPushButton::clicked, this, [this] { Guard(QStringLiteral("TUAFrame_Log.FiltrarLog"), [this] { FiltrarLog(); }); });
    connect(btexclui, &QPushButton::clicked, this, &TUAFrame_Log::btexcluiClick);
}

TUAFrame_Log::~TUAFrame_Log()
{
    // The members, fDSLog among them, are destroyed before QWidget deletes the child widgets, so
    // the grid must let go of the data set first.
    DBGrid1->SetDataSet(nullptr);
}

void TUAFrame_Log::SetWindow(QAction *sair)
{
    const TUALogControlFormMSG &t = fUA.UserSettings().Log();
    // While the controls are filled their signals stay blocked, or the changes would reach
    // criteriaChanged and enable Filtrar though the listing is made right below.
    const QSignalBlocker blockLevel(ComboNivel), blockUser(ComboUsuario), blockStart(Data1), blockEnd(Data2);
    ComboNivel->clear();
    const QStringList levels = fViewer.LevelTexts();
    for (int i = 0; i < levels.size(); ++i) ComboNivel->addItem(LevelIcon(i), levels[i]);
    ComboNivel->setCurrentIndex(0);
    const QDate today = Clock::Today();
    Data1->setDate(QDate(today.year(), 1, 1));
    Data2->setDate(today);

    ComboUsuario->clear();
    // ListIdUser runs parallel to ComboUsuario: entry n of the one is the id of the user at index
    // n of the other, so both are cleared and filled together.
    ListIdUser.clear();
    for (const TUALogViewer::UserEntry &u : fViewer.Users()) {
        ComboUsuario->addItem(u.Nome);
        ListIdUser << QString::number(u.Id);
    }
    ComboUsuario->setCurrentIndex(0);

    TUALogSelection first = Selection();
    first.Level = -1;  // the first listing shows every level
    Show(fViewer.List(first));

    lbUsuario->setText(t.LabelUser);
    lbData->setText(t.LabelDate);
    lbNivel->setText(t.LabelLevel);
    btfecha->setText(t.BtClose);
    if (sair) CloseThrough(btfecha, sair);
}

TUALogSelection TUAFrame_Log::Selection() const
{
    const int entry = ComboUsuario->currentIndex();
    // With nothing selected currentIndex() is -1: the level then becomes 0 and the user id 0.
    return {Data1->date(), Data2->date(), std::max(0, ComboNivel->currentIndex()),
            entry >= 0 && entry < ListIdUser.size() ? ListIdUser[entry].toInt() : 0};
}

void TUAFrame_Log::Show(std::unique_ptr<TDataSet> listing)
{
    Layout(*listing, fUA.UserSettings().Log());
    DBGrid1->SetDataSet(listing.get());
    // The old data set is freed by this assignment, so it comes after the grid has received the
    // new one.
    fDSLog = std::move(listing);
    btexclui->setEnabled(!fDSLog->IsEmpty());
}

void TUAFrame_Log::FiltrarLog()
{
    btfiltro->setEnabled(false);
    // The old listing is released before the new one is requested; if List throws, the grid stays
    // without a data set and DSLog() returns null.
    DBGrid1->SetDataSet(nullptr);
    fDSLog.reset();
    Show(fViewer.List(Selection()));
}

// A pruning that fails is reported and leaves the listing and the audit log as they were.
void TUAFrame_Log::btexcluiClick()
{
    const TUALogControlFormMSG &t = fUA.UserSettings().Log();
    if (MsgBox(t.PromptDelete, t.PromptDelete_WindowCaption, mbYesNo, true) != mrYes) return;
    btfiltro->setEnabled(false);
    const bool deleted = fViewer.Delete(Selection(), ComboUsuario->currentText(), ComboNivel->currentText());
    // Lists again whether or not the deletion succeeded, and a failure is reported only after
    // that.
    Guard(QStringLiteral("TUAFrame_Log.FiltrarLog"), [this] { FiltrarLog(); });
    if (!deleted) {
        const TUADataConnector *db = fUA.DataConnector();
        MsgBoxBotoes(QStringLiteral("Os registros de log não foram excluídos.\r") + (db ? db->LastError() : QString()),
                     DialogKind::Error, mbOK, {});
    }
}
