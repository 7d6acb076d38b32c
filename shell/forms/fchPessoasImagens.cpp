// The customer register's pictures (pessoas_imagem, on the auxiliary connection) and its credit
// totals (diferenca).
#include "shell/forms/fchPessoas.h"

#include "foundation/Base64.h"
#include "foundation/DM1.h"
#include "foundation/Helpers.h"
#include "foundation/MsgBox.h"
#include "foundation/TextUtils.h"
#include "platform/db/Query.h"
#include "platform/dialogs/DialogService.h"
#include "platform/values/Exception.h"
#include "shell/ConsultasPessoas.h"
#include "shell/ImagensPessoas.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>

namespace {

// In bytes: 1000 times 1024, the 1000 Kb named in the error message.
constexpr qsizetype TamanhoMaximoImagem = 1024000;

}  // namespace

// The limit is inclusive and applies to the JPEG bytes before Base64, which makes the stored text
// about a third longer.
bool TfchPessoas::ImagemCabe(const QByteArray &jpeg) { return jpeg.size() <= TamanhoMaximoImagem; }

// Pictures are stored under the person's id, so a person not yet saved is refused. The chosen file
// is decoded and encoded again as JPEG, so the limit applies to the new encoding and not to the
// size of the file.
void TfchPessoas::btnAdicionarFotoClick()
{
    if (Pessoa().State() == dsInsert || IdPessoa() <= 0) {
        MsgBox(QStringLiteral("Salve a pessoa antes de inserir uma imagem."), windowTitle(), mbIconInformation, true);
        return;
    }
    const std::optional<QString> arquivo =
        Dialogs().OpenFile({QStringLiteral("Carregar Imagem"), QStringLiteral("Imagem JPEG (*.jpg *.jpeg)"), QString()});
    if (!arquivo) return;
    // The shortened name is the one stored, and MostrarImagem below reads the picture back by it.
    const QString nome = RemoverMascara(QFileInfo(*arquivo).fileName(), false).left(50);
    QImage imagem;
    if (!imagem.load(*arquivo)) throw Exception(QStringLiteral("Não foi possível ler a imagem ") + QFileInfo(*arquivo).fileName());
    QByteArray jpeg;
    QBuffer saida(&jpeg);
    saida.open(QIODevice::WriteOnly);
    imagem.save(&saida, "JPEG");
    if (!ImagemCabe(jpeg)) throw Exception(QStringLiteral("Tamanho da imagem excedeu 1000 Kb."));
    InserirImagemPessoa(DM1->FDConnectionAux(), IdPessoa(), nome, StreamToBase64(jpeg));
    MostrarImagem(nome);
    CarregarImagens();
}

// The picture is identified by the person and the name shown in the list.
void TfchPessoas::btnRemoverFotoClick()
{
    const QListWidgetItem *item = lbImagens->currentItem();
    if (!item || IdPessoa() <= 0) return;
    RemoverImagemPessoa(DM1->FDConnectionAux(), IdPessoa(), item->text());
    imgFoto->clear();
    CarregarImagens();
}

void TfchPessoas::CarregarImagens()
{
    // Cleared before the test, so a new person does not show the names of the one before.
    lbImagens->clear();
    if (Pessoa().State() == dsInsert || IdPessoa() <= 0) return;
    lbImagens->addItems(NomesImagensPessoa(DM1->FDConnectionAux(), IdPessoa()));
}

// A NULL value or data that is no JPEG gives an empty picture.
void TfchPessoas::MostrarImagem(const QString &nome)
{
    const std::optional<QString> base64 = Base64ImagemPessoa(DM1->FDConnectionAux(), IdPessoa(), nome);
    QImage imagem;
    if (base64) {
        try {
            // Text that is no valid Base64 raises EConvertError; it ends as a null image, just
            // like bytes that cannot be decoded.
            imagem.loadFromData(Base64ToStream(*base64), "JPEG");
        } catch (const EConvertError &) {
            imagem = QImage();
        }
    }
    if (imagem.isNull()) imgFoto->clear();
    else imgFoto->setPixmap(QPixmap::fromImage(imagem).scaled(imgFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The balance is credit minus debit, so 150 against 200 shows a negative balance of 50.
void TfchPessoas::AtualizarCreditos()
{
    const auto [credito, debito] = CreditosPessoa(DM1->FDConnection, IdPessoa());
    const auto reais = [](Currency v) { return QStringLiteral("R$ ") + TCurrencyHelperEx::ToStrF(v, TFloatFormat::ffNumber, 2); };
    lblCreditos->setText(reais(credito));
    lblDebitos->setText(reais(debito));
    lblSaldo->setText(reais(credito - debito));
}
