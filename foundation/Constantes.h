#pragma once

#include <QStringView>
#include <array>
#include <cstddef>

// The enumerations and code tables the whole system shares. A code table is indexed by the
// ordinal of its enumeration; the codes are what the database columns store.

// Status of a sale (column vendas.status).
enum TStatusVenda : int {
    svTodos,  // all, for filters
    svDisponivel, svInativa, svMontando,
    svAberta,  // open
    svCancelada, svFinalizada, svTransferida,
    svEmitidoNF,  // fiscal note issued
    svAfericao, svReservado, svVerificada,
    svEntregar,  // to deliver
    svPendente
};

inline constexpr std::array<QStringView, 14> StatusVendaCodigo = {
    u"", u"D", u"I", u"M", u"A", u"C", u"F", u"T", u"N", u"1", u"R", u"V", u"E", u"P"};

inline constexpr std::array<QStringView, 14> StatusVendaNome = {
    u"", u"Disponível", u"Inativo", u"Montando", u"Aberto", u"Cancelado", u"Finalizado",
    u"Transferido", u"Emitido NF", u"Aferição", u"Reservado", u"Verificado", u"Entregar", u"Pendente"};

// Kinds of sale (column vendas.tipo): this station writes quotes (index 0) and pre-sales (index 4).
inline constexpr std::size_t tvOrcamento = 0;
inline constexpr std::size_t tvPreVenda = 4;
inline constexpr std::array<QStringView, 5> TipoVendaCodigo = {u"NOR", u"ABS", u"ESP", u"CON", u"PRE"};

// Kind of fiscal document of a goods movement (column movimentacao.tpNota).
enum TTipoNota : int {
    tnSem, tnAjuste, tnAvaria, tnCF, tnCMP, tnCNF, tnNF1, tnNFe, tnNFVC, tnSUC, tnTrans, tnVB,
    tnProducao, tnNFCe, tnCFe
};

inline constexpr std::array<QStringView, 15> TipoNotaCodigo = {
    u"-", u"AJU", u"AVA", u"CF", u"CMP", u"CNF", u"NF1", u"NFe", u"NVC", u"SUC", u"TRA", u"VB", u"PRO",
    u"NFCe", u"CFe"};

// Direction of a goods movement.
enum TModoMov : int { mmSem, mmEntrada, mmSaida };

inline constexpr std::array<QStringView, 3> ModoMovCodigo = {u"-", u"E", u"S"};

// State letters of movements and service documents (movimentacao.stMov); they have no enumeration.
inline constexpr std::array<QStringView, 5> StatusMovimentoCodigo = {u"M", u"A", u"E", u"C", u"R"};

// Kind of product group.
enum TTipoGrupo : int { tgProduto, tgServico, tgVeiculo, tgMedicamento, tgCombustivel, tgGas, tgDiarias };

// Manufacture kind of a product (column produtos.tpManufatura).
enum TTIpoManufatura : int { tmTodos, tmPropria, tmTerceiros, tmKit };

inline constexpr std::array<QStringView, 4> ManufaturaCodigo = {u"-", u"P", u"T", u"K"};

// The position of a code in its table (exact comparison); -1 when it is not there.
template <std::size_t N>
inline int PosicaoCodigo(const std::array<QStringView, N> &tabela, QStringView codigo)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (tabela[i] == codigo)
            return int(i);
    }
    return -1;
}
