-- The order document's demo: the dot-matrix printer "MATRICIAL DEMO" writing to the spool folder
-- of the demo's NERP.cfg ("PASTA"), the additional observation, the vehicle lines, the late fee and
-- daily interest the receipt printer prints; a floor tile sold by the square metre; an open quote of
-- Construtora Horizonte with tiles, CIF freight and a truck's plate; and a finalised sale of Maria
-- Souza with its goods movement and three receivables, the first one paid. Dates follow the day the
-- demo is created. The orders' figures are the station's own (the demo test works them out again):
-- quote 260 finances its lines less the entry at 1,99 % for three months, and its total holds the
-- interest and the freight, which is paid with the entry.
INSERT INTO configuracoes (grupo, chave, valor) VALUES
  ('IMPRESSORAMATRICIAL', 'MATRICIAL DEMO', 'PASTA'),
  ('VENDAS', 'OBSADICIONAL', 'Proposta válida por 10 dias.'),
  ('VENDAS', 'HABILITARDADOSVEICULO', 'True'),
  ('CONTAS', 'MULTA', '2,00'),
  ('CONTAS', 'JUROS', '0,33')
  ON DUPLICATE KEY UPDATE valor = VALUES(valor);

INSERT INTO grupo_produtos (idGrupoProduto, descricao, tipo, SubTipo, comissaoVenda, tpFracionado) VALUES
  (26, 'Pisos e revestimentos', 'P', '00', 0, 'S');
INSERT INTO produtos (idProduto, nome, un, status, referencia, idGrupoProduto, codBarras, ncm, valVenda, valCompra,
  custo, pesoLiquido, pesoBruto, tpManufatura, tipoProd, origem, cstICMS, pICMS, cstPIS, cstCOFINS)
VALUES
  (260, 'Porcelanato acetinado 60x60 bege', 'M2', 'A', 'POR-6060', 26, '7891234502608', '69072100', 89.90, 41.00, 42.50,
   22, 23, '-', 0, '0', '102', 0, '49', '49');
INSERT INTO precos (idProduto, idTabelaPreco, valVenda, qtde) VALUES (260, 1, 89.90, 1), (260, 2, 79.90, 50);
INSERT INTO produtos_estoque (idProduto, estoque) VALUES (260, 320);
INSERT INTO estoque_multiplo (idProduto, idEstoque, estoque) VALUES (260, 1, 320), (260, 2, 1500);

INSERT INTO vendas (idVenda, dtVenda, hrVenda, tipo, status, idCliente, idVendedor, idPlanoVenda, idCaixa, razaoSocial,
  cpfCnpj, entrada, intervalo, qtdeParcelas, prazo, obs, comissao, custoVenda, frete, tipoFrete, subtotal, pAcrescimo,
  vAcrescimo, pDesconto, vDesconto, pJuros, vJuros, vEntrada, vParcela, vTotal, vTroco, pesoBruto, pesoLiquido,
  placaVeiculo, chassiVeiculo, scnCodTipoPg, idOrdemServico, idPessoaRT, nomeRT, pRT, vRT, idOperadorCancelamento,
  dhCancelamento, motivoCancelamento)
VALUES
  (260, CURDATE(), '09:30:00', 'NOR', 'A', 3, 10, 2, 0, 'Construtora Horizonte Ltda',
   '04252011000110', 'S', '30\\60\\90', 3, 90, 'Entregar na obra da Rua do Ouvidor; descarga pela rampa lateral', 71.47, 1430.40,
   80.00, 1, 2858.75, 0, 0, 0, 0, 1.99, 116.93, 938.75, 678.97, 3055.68, 0, 601.04, 574.56,
   'FRT4E21', '9BM958074KB123456', '', 0, 0, '', 0, 0, 0, '1899-12-30 00:00:00', ''),
  (261, DATE_SUB(CURDATE(), INTERVAL 35 DAY), '16:05:00', 'NOR', 'F', 2, 10, 2, 1, 'Maria Aparecida Souza',
   '52998224725', 'N', '30\\60\\90', 3, 90, 'Retirado na loja', 4.0875, 72.60, 0, 0, 163.50, 0,
   0, 0, 0, 0, 0, 0, 54.50, 163.50, 0, 2.15, 1.80, '', '', '', 0, 0, '', 0, 0, 0, '1899-12-30 00:00:00', '');

INSERT INTO itens_vendas (idVendaItem, idVenda, idItem, idProduto, idEstoque, idTabelaPreco, idVendedor, nome, un, tipo,
  obs, cstICMS, pICMS, qtde, qtdeM2, alturaM2, larguraM2, valUn, custoUn, vAquisicao, pesoBruto, pesoLiquido, pAcrescimo,
  vAcrescimo, pDesconto, vDesconto, vComissao3, vSubTotal, vTotal, pComissaoGrupoProdutos, pComissaoTabelaPreco,
  pComissaoVendedor, cancelado, idOperadorCancelamento, dhCancelamento, motivoCancelamento, dtInclusao)
VALUES
  (2601, 260, 1, 260, 1, 1, 10, 'Porcelanato acetinado 60x60 bege', 'M2', '', '', '102', 0, 24.48, 68, 0.6, 0.6, 89.90,
   42.50, 41.00, 23, 22, 0, 0, 0, 0, 0, 2200.75, 2200.75, 0, 0, 0, 'N', 0, '1899-12-30 00:00:00', '', NOW()),
  (2602, 260, 2, 3, 1, 1, 10, 'Tinta acrílica branca 18L', 'GL', '', '', '102', 0, 2, 0, 0, 0, 329.00, 195.00, 190.00,
   19, 18, 0, 0, 0, 0, 0, 658.00, 658.00, 0, 0, 0, 'N', 0, '1899-12-30 00:00:00', '', NOW()),
  (2611, 261, 1, 1, 1, 1, 10, 'Martelo de unha 27mm', 'UN', '', '', '102', 0, 2, 0, 0, 0, 39.90, 19.20, 18.50, 0.7, 0.6,
   0, 0, 0, 0, 0, 79.80, 79.80, 0, 0, 0, 'N', 0, '1899-12-30 00:00:00', '', DATE_SUB(NOW(), INTERVAL 35 DAY)),
  (2612, 261, 2, 4, 1, 1, 10, 'Rolo de lã 23cm', 'UN', '', '', '102', 0, 3, 0, 0, 0, 27.90, 11.40, 11.00, 0.25, 0.2, 0,
   0, 0, 0, 0, 83.70, 83.70, 0, 0, 0, 'N', 0, '1899-12-30 00:00:00', '', DATE_SUB(NOW(), INTERVAL 35 DAY));

INSERT INTO movimentacao (idMovimentacao, idVenda, tpNota, modoMov, stMov, idPessoa, nomePessoa, dtEmissao, hrEmissao,
  dtMovimentacao, hrMovimentacao)
VALUES (260, 261, '-', 'S', 'A', 2, 'Maria Aparecida Souza', DATE_SUB(CURDATE(), INTERVAL 35 DAY), '16:05:00',
  DATE_SUB(CURDATE(), INTERVAL 35 DAY), '16:05:00');

INSERT INTO contas (idConta, tpOrigem, idOrigem, tipo, status, idPessoa, parcela, qtdeParcelas, historico,
  codContasCaixa, caixaLancamento, idCaixa, dtLancamento, dtVencimento, valor, valDesconto, valMulta, valJuros,
  dtBaixa, valBaixa, codTipoPg, codTipoPgLanc)
VALUES
  (260, 'MOV', 260, 'C', 'P', 2, 1, 3, 'Venda 261 1/3', '1.1', 0, 1, DATE_SUB(NOW(), INTERVAL 35 DAY),
   DATE_SUB(CURDATE(), INTERVAL 5 DAY), 54.50, 0, 0, 0, DATE_SUB(NOW(), INTERVAL 6 DAY), 54.50, '15', '15'),
  (261, 'MOV', 260, 'C', 'A', 2, 2, 3, 'Venda 261 2/3', '1.1', 0, 1, DATE_SUB(NOW(), INTERVAL 35 DAY),
   DATE_ADD(CURDATE(), INTERVAL 25 DAY), 54.50, 0, 0, 0, NULL, 0, '15', '15'),
  (262, 'MOV', 260, 'C', 'A', 2, 3, 3, 'Venda 261 3/3', '1.1', 0, 1, DATE_SUB(NOW(), INTERVAL 35 DAY),
   DATE_ADD(CURDATE(), INTERVAL 55 DAY), 54.50, 0, 0, 0, NULL, 0, '15', '15');

INSERT INTO id_contador (tabela, ultimo) VALUES ('vendas', 261), ('itens_vendas', 2612), ('movimentacao', 260),
  ('contas', 262), ('produtos', 260), ('grupo_produtos', 26)
  ON DUPLICATE KEY UPDATE ultimo = GREATEST(ultimo, VALUES(ultimo));
