/*
 * Lists the user's messages, shows the selected one below the list and offers to write, answer,
 * forward and delete. Showing the form loads the rows once: sender, subject and date become
 * columns, while id and text are kept as hidden data on each row, so the messages dataset can be
 * closed straight after. Selecting, sorting, opening and forwarding then work from the rows alone.
 * Replying opens the dataset again to find the sender's id, and deleting goes through the
 * messaging component by message id.
 */
#include "users/forms/MsgsForm.h"

#include "foundation/MsgBox.h"
#include "platform/db/DataSet.h"
#include "users/ApplicationMessage.h"
#include "users/UserAccess.h"
#include "users/forms/EnvMsgForm.h"
#include "users/forms/MsgRecForm.h"
#include "users/forms/Named_p.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Both values sit on column 0 of each row and are read back through IdMsg and Msg.
constexpr int IdRole = Qt::UserRole;
constexpr int MsgRole = Qt::UserRole + 1;

QToolButton *Tool(QToolBar *bar, const char *name, QStyle::StandardPixmap icon)
{
    auto *button = Named(new QToolButton(bar), name);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIcon(bar->style()->standardIcon(icon));
    bar->addWidget(button);
    return button;
}

}  // namespace

TMsgsForm::TMsgsForm(TUAApplicationMessage &owner, std::unique_ptr<TDataSet> messages, std::unique_ptr<TDataSet> users,
                     QWidget *parent)
    : TForm(parent), fOwner(owner), DSMsgs(std::move(messages)), DSUsuarios(std::move(users))
{
    setObjectName(QStringLiteral("MsgsForm"));
    ToolBar1 = Named(new QToolBar(this), "ToolBar1");
    btnova = Tool(ToolBar1, "btnova", QStyle::SP_FileIcon);
    btResponder = Tool(ToolBar1, "btResponder", QStyle::SP_ArrowBack);
    btEncaminhar = Tool(ToolBar1, "btEncaminhar", QStyle::SP_ArrowForward);
    btExcluir = Tool(ToolBar1, "btExcluir", QStyle::SP_TrashIcon);
    btClose = Tool(ToolBar1, "btClose", QStyle::SP_DialogCloseButton);

    Splitter1 = Named(new QSplitter(Qt::Vertical, this), "Splitter1");
    ListView1 = Named(new QTreeWidget(Splitter1), "ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setColumnCount(3);
    // These captions remain when there is no user component; otherwise the settings replace them
    // at the end of the constructor.
    ListView1->setHeaderLabels({QStringLiteral("Remetente"), QStringLiteral("Assunto"), QStringLiteral("Data")});
    QHeaderView *header = ListView1->header();
    header->setSectionsClickable(true);
    header->setMinimumSectionSize(50);
    const int widths[3] = {150, 300, 100};
    for (int c = 0; c < 3; ++c) ListView1->setColumnWidth(c, widths[c]);
    MemoMsg = Named(new QPlainTextEdit(Splitter1), "MemoMsg");
    MemoMsg->setReadOnly(true);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(ToolBar1);
    page->addWidget(Splitter1, 1);
    resize(580, 420);

    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, &TMsgsForm::ListView1SelectItem);
    connect(header, &QHeaderView::sectionClicked, this, &TMsgsForm::ListView1ColumnClick);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, &TMsgsForm::ListView1DblClick);
    connect(btnova, &QToolButton::clicked, this, &TMsgsForm::btnovaClick);
    connect(btResponder, &QToolButton::clicked, this, &TMsgsForm::btResponderClick);
    connect(btEncaminhar, &QToolButton::clicked, this, &TMsgsForm::btEncaminharClick);
    connect(btExcluir, &QToolButton::clicked, this, &TMsgsForm::btExcluirClick);
    connect(btClose, &QToolButton::clicked, this, [this] { SetModalResult(mrClose); });

    if (const TUserAccess *ua = fOwner.UserAccess()) {
        const TUAAppMessagesMSG &t = ua->UserSettings().AppMessages();
        setWindowTitle(t.MsgsForm_WindowCaption);
        btnova->setText(t.MsgsForm_BtNew);
        btResponder->setText(t.MsgsForm_BtReplay);
        btEncaminhar->setText(t.MsgsForm_BtForward);
        btExcluir->setText(t.MsgsForm_BtDelete);
        btClose->setText(t.MsgsForm_BtClose);
        ListView1->setHeaderLabels({t.MsgsForm_ColFrom, t.MsgsForm_ColSubject, t.MsgsForm_ColDate});
    }
}

// Defined here, where TDataSet is a complete type, because destroying the unique_ptr members needs
// its destructor.
TMsgsForm::~TMsgsForm() = default;

int TMsgsForm::IdMsg(const QTreeWidgetItem *item) { return item->data(0, IdRole).toInt(); }

QString TMsgsForm::Msg(const QTreeWidgetItem *item) { return item->data(0, MsgRole).toString(); }

void TMsgsForm::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    // Showing the form again keeps the rows already loaded along with their order. An empty list
    // is read again, for instance after every message was deleted.
    if (ListView1->topLevelItemCount() == 0) CarregaMensagens();
}

void TMsgsForm::CarregaMensagens()
{
    ListView1->clear();
    DSMsgs->Open();
    for (DSMsgs->First(); !DSMsgs->Eof(); DSMsgs->Next()) {
        // Passing the tree as parent appends the row at once and gives the tree ownership, so rows
        // start out in the dataset's order.
        auto *item = new QTreeWidgetItem(ListView1, {DSMsgs->FieldByName(QStringLiteral("de")).AsString,
                                                     DSMsgs->FieldByName(QStringLiteral("Subject")).AsString,
                                                     FormataDataMsg(DSMsgs->FieldByName(QStringLiteral("DtSend")).AsString)});
        item->setData(0, IdRole, DSMsgs->FieldByName(QStringLiteral("IdMsg")).AsInteger());
        item->setData(0, MsgRole, DSMsgs->FieldByName(QStringLiteral("Msg")).AsString());
    }
    if (QTreeWidgetItem *first = ListView1->topLevelItem(0)) {
        // Selecting the first row triggers ListView1SelectItem, which puts its text into the memo.
        ListView1->setCurrentItem(first);
        first->setSelected(true);
    }
    DSMsgs->Close();
}

void TMsgsForm::ListView1SelectItem()
{
    // Reply and forward act on one message, so two or more selected rows disable them. With no row
    // selected they stay enabled, and NadaSelecionado then tells the operator.
    const bool single = ListView1->selectedItems().size() < 2;
    btResponder->setEnabled(single);
    btEncaminhar->setEnabled(single);
    // The memo follows the current row only while it is selected. Deselecting that row with Ctrl
    // leaves the text last shown.
    if (const QTreeWidgetItem *item = ListView1->currentItem(); item && item->isSelected()) MemoMsg->setPlainText(Msg(item));
}

void TMsgsForm::ListView1ColumnClick(int column)
{
    // Clicking the sorted column again turns the order round, while another column starts
    // ascending. Two clicks on the subject header after sorting by sender give ascending, then
    // descending.
    if (column == FColuna) {
        FAsc = !FAsc;
    } else {
        // The old column's arrow has to go before FColuna is overwritten, or two headers would
        // show one.
        ListView1->headerItem()->setIcon(FColuna, QIcon());
        FColuna = column;
        FAsc = true;
    }
    ListView1->headerItem()->setIcon(FColuna, style()->standardIcon(FAsc ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
    Ordenar();
}

// The columns compare as text without regard to case: the dates too, day first.
void TMsgsForm::Ordenar()
{
    // takeTopLevelItem hands each row over to this list, and nothing else owns it until
    // addTopLevelItems gives it back to the tree. An early return in between would lose the rows.
    QList<QTreeWidgetItem *> items;
    while (ListView1->topLevelItemCount() > 0) items << ListView1->takeTopLevelItem(0);
    const int column = FColuna;
    const bool asc = FAsc;
    // The stable sort keeps rows that compare equal in their previous order: sorting by subject
    // and then by sender leaves the subjects in order within each sender.
    std::stable_sort(items.begin(), items.end(), [column, asc](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        const int c = QString::compare(a->text(column), b->text(column), Qt::CaseInsensitive);
        // Descending tests c > 0 rather than negating the ascending test, because equal rows must
        // compare false both ways for the sort to be valid.
        return asc ? c < 0 : c > 0;
    });
    ListView1->addTopLevelItems(items);
}

void TMsgsForm::ListView1DblClick()
{
    const QTreeWidgetItem *item = ListView1->currentItem();
    if (!item) return;
    TMsgRecForm form(&fOwner);
    // SetMessage takes sender, date, subject, while the columns run sender, subject, date; hence
    // 0, 2, 1.
    form.SetMessage(item->text(0), item->text(2), item->text(1), Msg(item));
    form.ShowModal();
}

void TMsgsForm::btnovaClick()
{
    // The form borrows the users dataset by reference. Being modal and local, it is gone before
    // this method returns, so the dataset outlives it.
    TEnvMsgForm form(fOwner, *DSUsuarios);
    form.ShowModal();
}

// Returns true when there is nothing to act on, after telling the operator, so callers simply
// leave.
bool TMsgsForm::NadaSelecionado()
{
    if (!ListView1->selectedItems().isEmpty()) return false;
    const TUAAppMessagesMSG &t = fOwner.UserAccess()->UserSettings().AppMessages();
    MsgBox(t.MsgsForm_NoMessagesSelected, t.MsgsForm_NoMessagesSelected_WindowCaption, mbIconInformation, true);
    return true;
}

void TMsgsForm::btResponderClick()
{
    if (NadaSelecionado()) return;
    const QTreeWidgetItem *item = ListView1->selectedItems().first();
    TEnvMsgForm form(fOwner, *DSUsuarios);
    // A row holds the sender's name but not the id, so the dataset is opened again and searched by
    // message id. If the message is no longer found, the form gets 0 as the recipient.
    DSMsgs->Open();
    // The reply goes to the sender.
    form.ResponderA(DSMsgs->Locate(QStringLiteral("IdMsg"), Variant(IdMsg(item))) ? DSMsgs->FieldByName(QStringLiteral("UsrFrom")).AsInteger()
                                                                                  : 0);
    form.SetAssunto(QStringLiteral("Re: ") + item->text(1));
    form.ShowModal();
    DSMsgs->Close();
}

void TMsgsForm::btEncaminharClick()
{
    if (NadaSelecionado()) return;
    const QTreeWidgetItem *item = ListView1->selectedItems().first();
    TEnvMsgForm form(fOwner, *DSUsuarios);
    form.SetAssunto(QStringLiteral("Enc: ") + item->text(1));
    QStringList lines = Msg(item).split(QLatin1Char('\n'));
    // Every line is quoted and a line with sender and date is put on top, itself unquoted. A text
    // of "Oi" and "Tudo bem" on two lines becomes that heading, then ">Oi" and ">Tudo bem".
    for (QString &line : lines) line.prepend(QLatin1Char('>'));
    lines.prepend(item->text(0) + QLatin1Char(' ') + item->text(2));
    form.SetMensagem(lines.join(QLatin1Char('\n')));
    form.ShowModal();
}

void TMsgsForm::btExcluirClick()
{
    if (NadaSelecionado()) return;
    QList<QTreeWidgetItem *> selected;
    // The rows are gathered first and removed only after the loop, so the indexes do not shift
    // while it runs. This also takes them in the order shown.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->isSelected()) selected << ListView1->topLevelItem(i);
    for (const QTreeWidgetItem *item : selected) fOwner.DeleteAppMessage(IdMsg(item));
    // Gone from the list whatever the answers: a message kept is listed again next time.
    qDeleteAll(selected);
    // Cleared last, because removing rows can change the selection and so write to the memo again.
    MemoMsg->clear();
}
