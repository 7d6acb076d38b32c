-- Product groups, products, the price tables and the products' prices in them.
-- SubTipo "00": the sale lookups offer only the groups 00, 04, 09 and 99.
INSERT INTO grupo_produtos (idGrupoProduto, descricao, tipo, SubTipo, comissaoVenda, tpFracionado) VALUES
  (1, 'Ferramentas', 'P', '00', 0, 'N'),
  (2, 'Tintas', 'P', '00', 0, 'N'),
  (3, 'Elétrica', 'P', '00', 0, 'S');

INSERT INTO tabela_precos (idTabelaPreco, nome, descricao, status, comissaoVenda) VALUES
  (1, 'Varejo', 'Preço de balcão', 'A', 0),
  (2, 'Atacado', 'A partir de 10 unidades', 'A', 0);

INSERT INTO produtos (idProduto, nome, un, status, referencia, idGrupoProduto, codBarras, ncm, valVenda, valCompra,
  custo, pesoLiquido, pesoBruto, tpManufatura, tipoProd, origem, cstICMS, pICMS, cstPIS, cstCOFINS)
VALUES
  (1, 'Martelo de unha 27mm', 'UN', 'A', 'MRT-27', 1, '7891234500017', '82052000', 39.90, 18.50, 19.20, 0.6, 0.7, '-', 0, '0', '102', 0, '49', '49'),
  (2, 'Chave de fenda 1/4 x 6', 'UN', 'A', 'CHF-146', 1, '7891234500024', '82054000', 14.50, 6.10, 6.40, 0.1, 0.15, '-', 0, '0', '102', 0, '49', '49'),
  (3, 'Tinta acrílica branca 18L', 'GL', 'A', 'TNT-18B', 2, '7891234500031', '32091010', 329.00, 190.00, 195.00, 18, 19, '-', 0, '0', '102', 0, '49', '49'),
  (4, 'Rolo de lã 23cm', 'UN', 'A', 'ROL-23', 2, '7891234500048', '96034090', 27.90, 11.00, 11.40, 0.2, 0.25, '-', 0, '0', '102', 0, '49', '49'),
  (5, 'Fio flexível 2,5mm', 'M', 'A', 'FIO-25', 3, '7891234500055', '85444900', 3.20, 1.35, 1.40, 0.03, 0.03, '-', 0, '0', '102', 0, '49', '49'),
  (6, 'Tomada 2P+T 10A', 'UN', 'A', 'TMD-10', 3, '7891234500062', '85366990', 12.90, 5.20, 5.50, 0.08, 0.1, '-', 0, '0', '102', 0, '49', '49');

INSERT INTO precos (idProduto, idTabelaPreco, valVenda, qtde) VALUES
  (1, 1, 39.90, 1), (1, 2, 35.90, 10),
  (2, 1, 14.50, 1), (2, 2, 12.90, 10),
  (3, 1, 329.00, 1), (3, 2, 299.00, 10),
  (4, 1, 27.90, 1), (4, 2, 24.50, 10),
  (5, 1, 3.20, 1), (5, 2, 2.80, 100),
  (6, 1, 12.90, 1), (6, 2, 10.90, 10);
