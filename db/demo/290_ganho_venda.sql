-- The profit report's demo: the products' tax percentages; a finalised sale of Construtora
-- Horizonte with item commissions, a discount, costs and a line of nails sold by the kilo (type "C",
-- whose value is cut to the cent), with a sale commission above its lines'; and, beside the
-- receivables of the order document's finished sale (movement 260), a cancelled one and a payable
-- that the booklet leaves out. Dates follow the day the demo is created.
UPDATE produtos SET pImpVenda = 8.5 WHERE idProduto IN (1, 2);
UPDATE produtos SET pImpVenda = 12 WHERE idProduto IN (3, 4, 260);
UPDATE produtos SET pImpVenda = 9.25 WHERE idProduto IN (5, 6);

INSERT INTO produtos (idProduto, nome, un, status, referencia, idGrupoProduto, codBarras, ncm, valVenda, valCompra,
  custo, pesoLiquido, pesoBruto, tpManufatura, tipoProd, origem, cstICMS, pICMS, cstPIS, cstCOFINS, pImpVenda)
VALUES
  (290, 'Prego 17x27 com cabeça (kg)', 'KG', 'A', 'PRG-1727', 1, '7891234502905', '73170090', 18.90, 9.20, 9.40, 1, 1,
   '-', 0, '0', '102', 0, '49', '49', 8.5);
INSERT INTO precos (idProduto, idTabelaPreco, valVenda, qtde) VALUES (290, 1, 18.90, 1);
INSERT INTO produtos_estoque (idProduto, estoque) VALUES (290, 85);
-- Its stock in both locations: the item form lists only products the sale's location holds a row of.
INSERT INTO estoque_multiplo (idProduto, idEstoque, estoque) VALUES (290, 1, 85), (290, 2, 400);

INSERT INTO vendas (idVenda, dtVenda, hrVenda, tipo, status, idCliente, idVendedor, idPlanoVenda, idCaixa, razaoSocial,
  cpfCnpj, entrada, intervalo, qtdeParcelas, prazo, obs, comissao, custoVenda, frete, tipoFrete, subtotal, pAcrescimo,
  vAcrescimo, pDesconto, vDesconto, pJuros, vJuros, vEntrada, vParcela, vTotal, vTroco, pesoBruto, pesoLiquido,
  placaVeiculo, chassiVeiculo, scnCodTipoPg, idOrdemServico, idPessoaRT, nomeRT, pRT, vRT, idOperadorCancelamento,
  dhCancelamento, motivoCancelamento)
VALUES
  (290, DATE_SUB(CURDATE(), INTERVAL 1 DAY), '14:20:00', 'PRE', 'F', 3, 10, 1, 1, 'Construtora Horizonte Ltda',
   '04252011000110', 'S', '', 0, 0, 'Material da reforma do escritório', 19.2145, 436.53, 0, 1, 786.58, 0,
   0, 0, 18.00, 0, 0, 768.58, 0, 768.58, 0, 44.15, 41.55, '', '', '', 0, 0, '', 0, 0, 0, '1899-12-30 00:00:00', '');

INSERT INTO itens_vendas (idVendaItem, idVenda, idItem, idProduto, idEstoque, idTabelaPreco, idVendedor, nome, un, tipo,
  obs, cstICMS, pICMS, qtde, qtdeM2, alturaM2, larguraM2, valUn, custoUn, vAquisicao, pesoBruto, pesoLiquido, pAcrescimo,
  vAcrescimo, pDesconto, vDesconto, vComissao3, vSubTotal, vTotal, pComissaoGrupoProdutos, pComissaoTabelaPreco,
  pComissaoVendedor, cancelado, idOperadorCancelamento, dhCancelamento, motivoCancelamento, dtInclusao)
VALUES
  (2901, 290, 1, 3, 1, 1, 10, 'Tinta acrílica branca 18L', 'GL', 'P', '', '102', 0, 2, 0, 0, 0, 329.00, 195.00, 190.00,
   38, 36, 0, 0, 2.7356, 18.00, 0, 658.00, 640.00, 1.5, 0.5, 2.5, 'N', 0, '1899-12-30 00:00:00', '',
   DATE_SUB(NOW(), INTERVAL 1 DAY)),
  (2902, 290, 2, 4, 1, 1, 10, 'Rolo de lã 23cm', 'UN', 'P', '', '102', 0, 3, 0, 0, 0, 27.90, 11.40, 11.00, 0.75, 0.6,
   0, 0, 0, 0, 0, 83.70, 83.70, 1, 0, 2.5, 'N', 0, '1899-12-30 00:00:00', '', DATE_SUB(NOW(), INTERVAL 1 DAY)),
  (2903, 290, 3, 290, 1, 1, 10, 'Prego 17x27 com cabeça (kg)', 'KG', 'C', '', '102', 0, 2.375, 0, 0, 0, 18.90, 9.40,
   9.20, 2.375, 2.375, 0, 0, 0, 0, 0, 44.88, 44.88, 0, 0, 2.5, 'N', 0, '1899-12-30 00:00:00', '',
   DATE_SUB(NOW(), INTERVAL 1 DAY));

INSERT INTO contas (idConta, tpOrigem, idOrigem, tipo, status, idPessoa, parcela, qtdeParcelas, historico,
  codContasCaixa, caixaLancamento, idCaixa, dtLancamento, dtVencimento, valor, valDesconto, valMulta, valJuros,
  dtBaixa, valBaixa, codTipoPg, codTipoPgLanc, motivoCancelamento, dtCancelamento)
VALUES
  (290, 'MOV', 260, 'C', 'C', 2, 3, 3, 'Venda 261 3/3', '1.1', 0, 1, DATE_SUB(NOW(), INTERVAL 35 DAY),
   DATE_ADD(CURDATE(), INTERVAL 55 DAY), 54.50, 0, 0, 0, NULL, 0, '15', '15', 'Parcela lançada em dobro',
   DATE_SUB(NOW(), INTERVAL 35 DAY)),
  (291, 'MOV', 260, 'D', 'A', 10, 1, 1, 'Comissão da venda 261', '2.1', 0, 1, DATE_SUB(NOW(), INTERVAL 35 DAY),
   DATE_ADD(CURDATE(), INTERVAL 5 DAY), 4.09, 0, 0, 0, NULL, 0, '01', '01', '', NULL);

INSERT INTO id_contador (tabela, ultimo) VALUES ('vendas', 290), ('itens_vendas', 2903), ('contas', 291), ('produtos', 290)
  ON DUPLICATE KEY UPDATE ultimo = GREATEST(ultimo, VALUES(ultimo));
