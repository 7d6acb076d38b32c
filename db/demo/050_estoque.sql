-- What the product lookups need besides the catalogue: a second stock location with the stock of
-- every product in both (the shop's figures also in the single-location table, the drill low),
-- a paint kit of one can and two rollers, a service, an extra bar code, a promotion that holds
-- every day, the sale CFOP, and the default stock location and price table of the sale screens
-- (without them the pickers ask). The promotion goes before the price tables
-- (InfoGeral/PriorizarPromocao), or a shop with price tables would never show it.
INSERT INTO estoque (idEstoque, descricao, status) VALUES (2, 'Depósito', 'A');

INSERT INTO grupo_produtos (idGrupoProduto, descricao, tipo, SubTipo, comissaoVenda, tpFracionado) VALUES
  (4, 'Serviços', 'S', '99', 0, 'N');

INSERT INTO produtos (idProduto, nome, un, status, referencia, idGrupoProduto, codBarras, ncm, valVenda, valCompra,
  custo, pesoLiquido, pesoBruto, tpManufatura, tipoProd, origem, cstICMS, pICMS, cstPIS, cstCOFINS)
VALUES
  (7, 'Kit pintura: tinta 18L e 2 rolos', 'KT', 'A', 'KIT-PNT', 2, '7891234500079', '32091010', 0, 0, 0, 0, 0, 'K', 0, '0', '102', 0, '49', '49'),
  (8, 'Instalação de tomada', 'SV', 'A', 'SRV-TMD', 4, NULL, '00000000', 45.00, 0, 0, 0, 0, '-', 0, '0', '102', 0, '49', '49');

INSERT INTO composicao (idComposto, idComponente, qtde) VALUES (7, 3, 1), (7, 4, 2);

INSERT INTO produtos_estoque (idProduto, estoque) VALUES
  (1, 24), (2, 3), (3, 12), (4, 40), (5, 850), (6, 60), (7, 0), (8, 0);

INSERT INTO estoque_multiplo (idProduto, idEstoque, estoque) VALUES
  (1, 1, 24), (2, 1, 3), (3, 1, 12), (4, 1, 40), (5, 1, 850), (6, 1, 60), (7, 1, 0), (8, 1, 0),
  (1, 2, 100), (2, 2, 50), (3, 2, 30), (4, 2, 200), (5, 2, 5000), (6, 2, 300), (7, 2, 0), (8, 2, 0);

-- The roller's box label.
INSERT INTO produtos_barras (idProduto, codBarras) VALUES (4, '17891234500045');

-- The socket at 11,50 on every day, all day.
INSERT INTO promocao (idPromocao, dtInicio, dtFIm, hrInicio, hrFim, domingo, segunda, terca, quarta, quinta, sexta, sabado)
VALUES (1, '2024-01-01', '2099-12-31', '00:00:00', '23:59:59', 'S', 'S', 'S', 'S', 'S', 'S', 'S');
INSERT INTO promocao_itens (idPromocao, idProduto, valVenda) VALUES (1, 6, 11.50);

INSERT INTO cfops (codCfop, estoque) VALUES ('5102', 0);

INSERT INTO configuracoes (grupo, chave, valor) VALUES
  ('INFOGERAL', 'IDESTOQUEPADRAOVENDA', '1'),
  ('INFOGERAL', 'IDPRECOPADRAOVENDA', '1'),
  ('INFOGERAL', 'PRIORIZARPROMOCAO', 'S');
