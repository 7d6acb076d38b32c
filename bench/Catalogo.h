#pragma once

class TestDatabase;

// The benchmarks' catalogue, made in a fresh database: kProdutosCatalogo (or produtos) active products
// ("Produto 1", ...) in ten groups offered in sales, with twenty brands, prices in three tables
// (also quantity tiers), stock in one location, extra bar codes for half of them and a promotion
// for every fiftieth; the sale mode and default location and price table in the settings.
constexpr int kProdutosCatalogo = 100000;
void Catalogo(TestDatabase &db, int produtos = kProdutosCatalogo);
