// The customer register's pictures (pessoas_imagem, on the auxiliary connection) and its credit
// totals (diferenca).
#include "shell/forms/fchPessoas.h"

#include "foundation/Base64.h"
#include "foundation/DM1.h"
#include "foundation/Helpers.h"
#include "foundation/MsgBox.h"
#include "foundation/TextUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/dialogs/DialogService.h"
#include "platform/values/Exception.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>

namespace {

constexpr qsizetype TamanhoMaximoImagem = 1024000;

// Runs a write on the auxiliary connection and commits it at once: the person is stored already,
// and nothing may wait there for another screen's commit. A failure is rolled back.
void GravarNaAuxiliar(TFDQuery &q)
{
    TFDTransactionGuard unidade(*q.Connection());
    q.ExecSQL();
    unidade.Commit();
}

}  // namespace

bool TfchPessoas::ImagemCabe(const QByteArray &jpeg) { return jpeg.size() <= TamanhoMaximoImagem; }

void TfchPessoas::btnAdicionarFotoClick()
{
    if (Pessoa().State() == dsInsert || IdPessoa() <= 0) {
        MsgBox(QStringLiteral("Salve a pessoa antes de inserir uma imagem."), windowTitle(), mbIconInformation, true);
        return;
    }
    const std::optional<QString> arquivo =
        Dialogs().OpenFile({QStringLiteral("Carregar Imagem"), QStringLiteral("Imagem JPEG (*.jpg *.jpeg)"), QString()});
    if (!arquivo) return;
    const QString nome = RemoverMascara(QFileInfo(*arquivo).fileName(), false).left(50);
    QImage imagem;
    if (!imagem.load(*arquivo)) throw Exception(QStringLiteral("Não foi possível ler a imagem ") + QFileInfo(*arquivo).fileName());
    QByteArray jpeg;
    QBuffer saida(&jpeg);
    saida.open(QIODevice::WriteOnly);
    imagem.save(&saida, "JPEG");
    if (!ImagemCabe(jpeg)) throw Exception(QStringLiteral("Tamanho da imagem excedeu 1000 Kb."));
    TFDQuery q(&DM1->FDConnectionAux());
    q.SQL.Add(QStringLiteral("INSERT INTO pessoas_imagem (idPessoa, nome, base64) VALUES (:idPessoa, :nome, :base64)"));
    q.ParamByName(QStringLiteral("idPessoa")).AsInteger = IdPessoa();
    q.ParamByName(QStringLiteral("nome")).AsString = nome;
    q.ParamByName(QStringLiteral("base64")).AsString = StreamToBase64(jpeg);
    GravarNaAuxiliar(q);
    MostrarImagem(nome);
    CarregarImagens();
}

void TfchPessoas::btnRemoverFotoClick()
{
    const QListWidgetItem *item = lbImagens->currentItem();
    if (!item || IdPessoa() <= 0) return;
    TFDQuery q(&DM1->FDConnectionAux());
    q.SQL.Add(QStringLiteral("DELETE FROM pessoas_imagem WHERE idPessoa = :idPessoa AND nome = :nome"));
    q.ParamByName(QStringLiteral("idPessoa")).AsInteger = IdPessoa();
    q.ParamByName(QStringLiteral("nome")).AsString = item->text();
    GravarNaAuxiliar(q);
    imgFoto->clear();
    CarregarImagens();
}

void TfchPessoas::CarregarImagens()
{
    lbImagens->clear();
    if (Pessoa().State() == dsInsert || IdPessoa() <= 0) return;
    TFDQuery q(&DM1->FDConnectionAux());
    q.SQL.Add(QStringLiteral("SELECT nome FROM pessoas_imagem WHERE idPessoa = :idPessoa ORDER BY nome"));
    q.ParamByName(QStringLiteral("idPessoa")).AsInteger = IdPessoa();
    q.Open();
    for (; !q.Eof(); q.Next()) lbImagens->addItem(q.FieldByName(QStringLiteral("nome")).AsString);
}

// A NULL value or data that is no JPEG gives an empty picture.
void TfchPessoas::MostrarImagem(const QString &nome)
{
    TFDQuery q(&DM1->FDConnectionAux());
    q.SQL.Add(QStringLiteral("SELECT base64 FROM pessoas_imagem WHERE idPessoa = :idPessoa AND nome = :nome"));
    q.ParamByName(QStringLiteral("idPessoa")).AsInteger = IdPessoa();
    q.ParamByName(QStringLiteral("nome")).AsString = nome;
    q.Open();
    QImage imagem;
    if (!q.IsEmpty() && !q.FieldByName(QStringLiteral("base64")).IsNull()) {
        try {
            imagem.loadFromData(Base64ToStream(q.FieldByName(QStringLiteral("base64")).AsString), "JPEG");
        } catch (const EConvertError &) {
            imagem = QImage();
        }
    }
    if (imagem.isNull()) imgFoto->clear();
    else imgFoto->setPixmap(QPixmap::fromImage(imagem).scaled(imgFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TfchPessoas::AtualizarCreditos()
{
    TFDQuery q(&DM1->FDConnection);
    q.SQL.Add(QStringLiteral("SELECT COALESCE(SUM(IF(tipo = 'C', vValor, 0)), 0) AS Credito,"));
    q.SQL.Add(QStringLiteral("  COALESCE(SUM(IF(tipo = 'D', vValor, 0)), 0) AS Debito"));
    q.SQL.Add(QStringLiteral("FROM diferenca"));
    q.SQL.Add(QStringLiteral("WHERE idPessoa = :idPessoa"));
    q.ParamByName(QStringLiteral("idPessoa")).AsInteger = IdPessoa();
    q.Open();
    const Currency credito = q.FieldByName(QStringLiteral("Credito")).AsCurrency;
    const Currency debito = q.FieldByName(QStringLiteral("Debito")).AsCurrency;
    const auto reais = [](Currency v) { return QStringLiteral("R$ ") + TCurrencyHelperEx::ToStrF(v, TFloatFormat::ffNumber, 2); };
    lblCreditos->setText(reais(credito));
    lblDebitos->setText(reais(debito));
    lblSaldo->setText(reais(credito - debito));
}
