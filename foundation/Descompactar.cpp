/*
 * Reads a zlib stream from front to back and turns its entries into files in one folder.
 * Descompactar drives the loop and LeitorZlib hands over exact byte counts, so each length has to
 * be read before the bytes it describes, with no way back. Content passes to disk in blocks of at
 * most 1 MiB, which keeps memory use flat for large entries. Errors travel up as Exception, and
 * destructors release the stream and clear the progress text.
 */
#include "foundation/Descompactar.h"

#include "platform/values/Exception.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <zlib.h>

namespace {

constexpr qint64 blocoCopia = 1024 * 1024;
// Longer names are not names: refuse them before allocating for them.
constexpr qint32 maxNome = 32767;

// Reads the decompressed bytes of a zlib file.
class LeitorZlib {
public:
    explicit LeitorZlib(const QString &arquivo) : fArquivo(arquivo)
    {
        if (!fArquivo.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(arquivo, fArquivo.errorString()));
        if (inflateInit(&fZ) != Z_OK) throw Exception(QStringLiteral("Falha ao iniciar a descompactação"));
    }
    ~LeitorZlib() { inflateEnd(&fZ); }
    // The inflate state belongs to one z_stream; a copy would release it a second time in
    // inflateEnd.
    LeitorZlib(const LeitorZlib &) = delete;
    LeitorZlib &operator=(const LeitorZlib &) = delete;

    // Exactly n bytes, or an error when the archive ends first.
    void Ler(char *destino, qint64 n)
    {
        // Set once per call: inflate advances next_out itself, so successive blocks land one after
        // the other.
        fZ.next_out = reinterpret_cast<Bytef *>(destino);
        while (n > 0) {
            const uInt parte = uInt(std::min<qint64>(n, blocoCopia));
            fZ.avail_out = parte;
            while (fZ.avail_out > 0) {
                // Tested only while bytes are still owed, so a stream that ends exactly on the
                // last requested byte is no error; the next request is.
                if (fFim) fimPrematuro();
                // Refilled only when used up, because next_in points into fEntrada and an earlier
                // read would overwrite unconsumed input.
                if (fZ.avail_in == 0) {
                    const qint64 lidos = fArquivo.read(fEntrada, sizeof fEntrada);
                    if (lidos < 0) throw Exception(QStringLiteral("Erro de leitura do arquivo \"%1\": %2").arg(fArquivo.fileName(), fArquivo.errorString()));
                    if (lidos == 0) fimPrematuro();
                    fZ.next_in = reinterpret_cast<Bytef *>(fEntrada);
                    fZ.avail_in = uInt(lidos);
                }
                // Z_BUF_ERROR only says that no progress was possible with the bytes at hand, so
                // the loop goes round again instead of failing.
                const int r = inflate(&fZ, Z_NO_FLUSH);
                if (r == Z_STREAM_END) fFim = true;
                else if (r != Z_OK && r != Z_BUF_ERROR)
                    throw Exception(QStringLiteral("Erro na descompactação de \"%1\": %2")
                                        .arg(fArquivo.fileName(), QString::fromLatin1(fZ.msg ? fZ.msg : zError(r))));
            }
            n -= parte;
        }
    }

    qint32 LerInteiro()
    {
        unsigned char b[4];
        Ler(reinterpret_cast<char *>(b), 4);
        // Bytes 2C 01 00 00 give 300. A set top bit gives a negative number, which is why the name
        // length is also tested against 0.
        return qint32(quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24);
    }

private:
    QFile fArquivo;
    // Zeroed because inflateInit reads the allocator fields (null selects zlib's own) and because
    // avail_in 0 makes the first Ler fill the buffer.
    z_stream fZ{};
    char fEntrada[64 * 1024];
    bool fFim = false;

    [[noreturn]] void fimPrematuro()
    {
        throw Exception(QStringLiteral("Erro de leitura do fluxo: o arquivo \"%1\" terminou antes do esperado").arg(fArquivo.fileName()));
    }
};

// The file-name part of a name from the archive (folders of either separator dropped); an
// error when nothing usable is left, so that no entry lands outside the destination.
QString nomeArquivo(const QByteArray &bruto)
{
    const QString nome = QString::fromUtf8(bruto);
    // lastIndexOf gives -1 when there is no separator, so the + 1 then keeps the whole name:
    // "a/b\c.txt" becomes "c.txt", "c.txt" stays.
    const QString parte = nome.mid(std::max(nome.lastIndexOf(QLatin1Char('/')), nome.lastIndexOf(QLatin1Char('\\'))) + 1);
    if (parte.isEmpty() || parte == QLatin1String(".") || parte == QLatin1String("..") || parte.contains(QChar(0)))
        throw Exception(QStringLiteral("Nome de arquivo inválido no pacote: \"%1\"").arg(nome));
    return parte;
}

void gravarEntrada(LeitorZlib &leitor, const QString &caminho, qint32 tamanho)
{
    // A link left in the folder must not redirect the write elsewhere: the entry replaces it.
    if (QFileInfo(caminho).isSymLink()) QFile::remove(caminho);
    QFile saida(caminho);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(caminho, saida.errorString()));
    QByteArray bloco;
    for (qint64 resta = tamanho; resta > 0;) {
        // A size of 2500000 is copied as 1048576, 1048576 and 402848 bytes; a size of 0 skips the
        // loop and leaves an empty file.
        const qint64 parte = std::min(resta, blocoCopia);
        bloco.resize(parte);
        leitor.Ler(bloco.data(), parte);
        if (saida.write(bloco) != parte)
            throw Exception(QStringLiteral("Erro de escrita no arquivo \"%1\": %2").arg(caminho, saida.errorString()));
        resta -= parte;
    }
    // QFile buffers its writes, so a full disk may show only here; the close in the destructor
    // could not report it.
    if (!saida.flush())
        throw Exception(QStringLiteral("Erro de escrita no arquivo \"%1\": %2").arg(caminho, saida.errorString()));
}

// Clears the text on return and on exceptions alike. It keeps a reference, so the callback must
// outlive it, and the callback must not throw on the empty text, since that would leave a
// destructor.
class LimparProgresso {
public:
    explicit LimparProgresso(const TProgressoDescompactar &progresso) : fProgresso(progresso) {}
    ~LimparProgresso()
    {
        if (fProgresso) fProgresso(QString());
    }
    LimparProgresso(const LimparProgresso &) = delete;
    LimparProgresso &operator=(const LimparProgresso &) = delete;

private:
    const TProgressoDescompactar &fProgresso;
};

}  // namespace

void Descompactar(const QString &Arquivo, const QString &Destino, const TProgressoDescompactar &Progresso)
{
    // Declared before the reader so that a file that cannot be opened also clears the text.
    const LimparProgresso limpar(Progresso);
    LeitorZlib leitor(Arquivo);
    const qint32 total = leitor.LerInteiro();
    for (qint32 i = 1; i <= total; ++i) {
        if (Progresso) Progresso(QStringLiteral("Descompactando: %1 de %2").arg(i).arg(total));
        if (QCoreApplication::instance()) QCoreApplication::processEvents();

        const qint32 tamanhoNome = leitor.LerInteiro();
        if (tamanhoNome < 0 || tamanhoNome > maxNome)
            throw Exception(QStringLiteral("Nome de arquivo inválido no pacote (%1 bytes)").arg(tamanhoNome));
        QByteArray nome(tamanhoNome, '\0');
        leitor.Ler(nome.data(), tamanhoNome);
        const QString caminho = Destino + QLatin1Char('/') + nomeArquivo(nome);
        // The argument is evaluated before the call, so the size is consumed before the content.
        gravarEntrada(leitor, caminho, leitor.LerInteiro());
        char separador;
        // Read only to move past it; the next entry's name length starts right after.
        leitor.Ler(&separador, 1);
    }
}
