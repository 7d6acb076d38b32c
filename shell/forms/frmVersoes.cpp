/*
 * Shows the release notes as a tree, one top row per release with its notes beneath, in a window
 * sized to what is in sight. NotasVersao holds the texts; showing the window rebuilds the tree
 * from them, opens the last release and then has Ajustar measure the rows. That order matters,
 * because the measure counts the notes of open releases only.
 */
#include "shell/forms/frmVersoes.h"

#include "platform/dialogs/DialogService.h"
#include "platform/ui/Application.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The releases whose only news was the compatibility with that version of Nuvora.
TNotaVersao Compatibilidade(const QString &versao, const QString &data)
{
    return {QStringLiteral("Versão ") + versao + QLatin1Char(' ') + data,
            {QStringLiteral("Adicionado compatibilidade com Nuvora ") + versao + QLatin1Char('.')}};
}

}  // namespace

// The list is built on the first call and kept until the program ends, so the reference stays
// valid. Releases run from oldest to newest, and FormShow opens the last one: a new release
// belongs at the end.
const std::vector<TNotaVersao> &NotasVersao()
{
    static const std::vector<TNotaVersao> notas = [] {
        std::vector<TNotaVersao> n;
        n.push_back({QStringLiteral("Versão 3.5.0.525 13/10/2017"),
                     {QStringLiteral("Adicionado tipo de comissão \"parcela única\", que credita toda a comissão em uma só parcela na venda."),
                      QStringLiteral("Fechamento do caixa passa a exigir uma sangria."),
                      QStringLiteral("Alterado o layout das etiquetas."),
                      QStringLiteral("Corrigido erro na geração do arquivo do SPED."),
                      QStringLiteral("Corrigido o débito de pontos no pagamento de prêmios."),
                      QStringLiteral("Pagamento da comissão independente do pagamento da conta no tipo de comissão parcela única.")}});
        // Plain char literals suffice here because versions and dates are pure ASCII, which
        // QLatin1String converts unchanged.
        for (const auto &[versao, data] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"3.5.0.551", "30/07/2018"}, {"3.5.0.553", "20/08/2018"}, {"3.5.0.555", "27/10/2018"},
                 {"3.5.0.558", "21/11/2018"}, {"3.5.1.563", "19/12/2018"}, {"3.5.1.565", "15/01/2019"},
                 {"3.5.1.567", "06/02/2019"}, {"3.5.1.572", "15/03/2019"}, {"3.5.1.575", "06/05/2019"},
                 {"3.5.1.576", "20/05/2019"}, {"3.5.1.579", "28/06/2019"}, {"3.5.1.584", "11/08/2019"},
                 {"3.5.1.587", "24/09/2019"}})
            n.push_back(Compatibilidade(QLatin1String(versao), QLatin1String(data)));
        n.push_back({QStringLiteral("Versão 3.10.10.927 02/01/2023"),
                     {QStringLiteral("Adicionado compatibilidade com Nuvora 3.10.10.913."),
                      QStringLiteral("Adicionado configuração para liberar vendas para todos os vendedores."),
                      QStringLiteral("Adicionado opção para alterar o vendedor da venda."),
                      QStringLiteral("Adicionado informação se venda é orçamento ou pré-venda."),
                      QStringLiteral("Adicionado consulta parametrizado por id e nome do produto."),
                      QStringLiteral("Adicionado Impressão de Venda Reduzida.")}});
        return n;
    }();
    return notas;
}

TfrmVersoes::TfrmVersoes()
{
    setObjectName(QStringLiteral("frmVersoes"));
    setWindowTitle(QStringLiteral("Versões"));
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPixelSize(13);
    setFont(fonte);
    resize(640, 420);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    BtnOk = new QPushButton(QStringLiteral("Sair"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TreeView1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnOk);
    layout->addLayout(botoes);
    SetDialogButtons(BtnOk, BtnOk);
    connect(BtnOk, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
}

void TfrmVersoes::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmVersoes::FormShow()
{
    // Deletes the rows of an earlier showing, which would otherwise appear twice.
    TreeView1->clear();
    QTreeWidgetItem *ultimo = nullptr;
    for (const TNotaVersao &v : NotasVersao()) {
        // Giving the tree as parent appends the row and hands its ownership to the tree; the notes
        // belong to their release in the same way.
        ultimo = new QTreeWidgetItem(TreeView1, {v.Versao});
        for (const QString &nota : v.Notas) new QTreeWidgetItem(ultimo, {nota});
    }
    // Must come before Ajustar, which skips the notes of closed releases. The pointer is null only
    // when there are no releases.
    if (ultimo) ultimo->setExpanded(true);
    Ajustar();
}

// Adds up the row heights and takes the widest row, then adds the frame, margins and button. With
// the present list that is 15 releases plus the 6 notes of the last, 21 rows. It runs only from
// FormShow, so opening another release later leaves the window size alone.
void TfrmVersoes::Ajustar()
{
    // The rows in sight (the releases and the notes of the one open) at their own width and height.
    QSize conteudo;
    for (QTreeWidgetItemIterator i(TreeView1, QTreeWidgetItemIterator::NotHidden); *i; ++i) {
        const QTreeWidgetItem *item = *i;
        // NotHidden looks only at the hidden flag, so the iterator also visits the children of
        // collapsed rows; they are left out here.
        if (item->parent() && !item->parent()->isExpanded()) continue;
        const QModelIndex indice = TreeView1->indexFromItem(item);
        const QSize linha = TreeView1->sizeHintForIndex(indice);
        const int recuo = item->parent() ? TreeView1->indentation() : 0;
        // A release is indented one step and a note two, which the size hint of the row itself
        // does not include.
        conteudo = QSize(std::max(conteudo.width(), TreeView1->indentation() + recuo + linha.width()), conteudo.height() + linha.height());
    }
    const int moldura = 2 * TreeView1->frameWidth() + 4;
    const QMargins margens = layout()->contentsMargins();
    // The layout spacing counts once, for the single gap between the tree and the button row.
    QSize janela(conteudo.width() + moldura + margens.left() + margens.right(),
                 conteudo.height() + moldura + layout()->spacing() + BtnOk->sizeHint().height() + margens.top() + margens.bottom());
    // The designed size at least, the screen's free area at most.
    janela = janela.expandedTo(QSize(640, 420));
    // Applied after the minimum, so a small screen wins: with 800 by 600 free, the window is at
    // most 760 by 540.
    if (const QScreen *tela = screen()) janela = janela.boundedTo(tela->availableGeometry().size() - QSize(40, 60));
    resize(janela);
    // Centred last, because the position depends on the final size.
    CenterOnMainForm(this);
}
