#pragma once

#include <QString>
#include <vector>

class TDataSet;
class TFDConnection;

// The delivery of a sale: one entrega row and one entrega_itens row per line still to deliver.
// Created per use and freed by the caller.
class TEntrega {
public:
    explicit TEntrega(TFDConnection *conector) : fConector(conector) {}

    QString IdVenda;      // the sale, set by the caller
    QString RazaoSocial;  // shown with the delivery only, never stored
    QString Cidade;
    // After a run: the new delivery's id, empty when none was made.
    const QString &IdEntrega() const { return FIdEntrega; }
    // Delivery headers made by the last run: 0 or 1.
    int Gerados() const { return fGerados; }

    // Every active line of the sale not yet fully delivered, with the quantity sold minus what
    // earlier deliveries took (less what came back). Nothing to deliver: no row at all.
    // Commits the connection only when Commit is set; otherwise the rows stay in the caller's
    // unit of work. Every error is raised as "TEntrega.GerarParaEntrega\r" and its text; rows
    // already written stay in the open unit and the caller rolls back.
    void GerarParaEntrega(bool Commit);
    // The rows of Dados (fields idItem, idProduto, nome, un, Qtde) whose Qtde is above 0, with
    // that quantity. No such row: nothing is done.
    void GerarParaEntrega(TDataSet &Dados, bool Commit);

private:
    struct TLinha;
    void Gerar(const std::vector<TLinha> &linhas, bool Commit);

    TFDConnection *fConector;
    QString FIdEntrega;
    int fGerados = 0;
};
