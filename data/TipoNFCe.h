/*
 * Gives the payment means fixed numeric codes, and their names as a table that generic enumeration
 * code can walk. EnumMembers is chosen by the type of its argument, whose value is not read. The
 * table holds only the named codes, so a value within TipoNFCeMaximo, such as 14 or 20, may have
 * no entry.
 */
#pragma once

#include "data/EnumMembers.h"

#include <array>
#include <span>

// The payment means, by its NFC-e payment code (tPag). Every ordinal from 0 to 99 is a value;
// those without a name here carry no meaning.
enum class TTipoNFCe : unsigned char {
    Sem = 0,
    Dinheiro = 1,
    Cheque = 2,
    CartaoCredito = 3,
    CartaoDebito = 4,
    CreditoLoja = 5,
    ValeAlimentacao = 10,
    ValeRefeicao = 11,
    ValePresente = 12,
    ValeCombustivel = 13,
    BoletoBancario = 15,
    DepositoBancario = 16,
    PagamentoInstantaneo = 17,
    TransferenciaBancaria = 18,
    ProgramadeFidelidade = 19,
    SemPagamento = 90,
    Outros = 99,
};

inline constexpr int TipoNFCeMaximo = 99;

inline std::span<const TEnumMember<TTipoNFCe>> EnumMembers(TTipoNFCe)
{
    // Static, so that the returned span still points at living storage after the call. A new
    // enumerator needs a row here and a higher array size.
    static constexpr std::array<TEnumMember<TTipoNFCe>, 17> members{{
        {TTipoNFCe::Sem, "Sem"},
        {TTipoNFCe::Dinheiro, "Dinheiro"},
        {TTipoNFCe::Cheque, "Cheque"},
        {TTipoNFCe::CartaoCredito, "CartaoCredito"},
        {TTipoNFCe::CartaoDebito, "CartaoDebito"},
        {TTipoNFCe::CreditoLoja, "CreditoLoja"},
        {TTipoNFCe::ValeAlimentacao, "ValeAlimentacao"},
        {TTipoNFCe::ValeRefeicao, "ValeRefeicao"},
        {TTipoNFCe::ValePresente, "ValePresente"},
        {TTipoNFCe::ValeCombustivel, "ValeCombustivel"},
        {TTipoNFCe::BoletoBancario, "BoletoBancario"},
        {TTipoNFCe::DepositoBancario, "DepositoBancario"},
        {TTipoNFCe::PagamentoInstantaneo, "PagamentoInstantaneo"},
        {TTipoNFCe::TransferenciaBancaria, "TransferenciaBancaria"},
        {TTipoNFCe::ProgramadeFidelidade, "ProgramadeFidelidade"},
        {TTipoNFCe::SemPagamento, "SemPagamento"},
        {TTipoNFCe::Outros, "Outros"},
    }};
    return members;
}
