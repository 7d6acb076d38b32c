#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class TFDConnection;

// The pictures of a person (pessoas_imagem). Each write commits at once on the connection it is
// given (the register uses the auxiliary one: the person is stored already, and nothing may wait
// there for another screen's commit); a failure is rolled back. Database errors pass.
void InserirImagemPessoa(TFDConnection &conexao, int idPessoa, const QString &nome, const QString &base64);
void RemoverImagemPessoa(TFDConnection &conexao, int idPessoa, const QString &nome);
// The names of the person's pictures, in order.
QStringList NomesImagensPessoa(TFDConnection &conexao, int idPessoa);
// The Base64 text of that picture; nothing when there is no such row or its value is NULL.
std::optional<QString> Base64ImagemPessoa(TFDConnection &conexao, int idPessoa, const QString &nome);
