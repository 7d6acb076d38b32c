-- The sales list's day: a reserved pre-sale and a finished one of today, an open quote of
-- yesterday at 23:30 (listed by the default period, which compares date and time) and a
-- cancelled quote of yesterday, all of seller 10; the construction company is a preferred
-- customer (the classification of the customer register's lists).
UPDATE pessoas SET idClassificacao = 1 WHERE idPessoa = 3;

INSERT INTO vendas (idVenda, dtVenda, hrVenda, tipo, status, idCliente, idVendedor, idPlanoVenda, idCaixa, razaoSocial,
  cpfCnpj, entrada, intervalo, qtdeParcelas, prazo, obs, comissao, custoVenda, frete, tipoFrete, subtotal, pAcrescimo,
  vAcrescimo, pDesconto, vDesconto, pJuros, vJuros, vEntrada, vParcela, vTotal, vTroco, pesoBruto, pesoLiquido,
  placaVeiculo, chassiVeiculo, scnCodTipoPg, idOrdemServico, idPessoaRT, nomeRT, pRT, vRT, idOperadorCancelamento,
  dhCancelamento, motivoCancelamento)
VALUES
  (4, CURDATE(), '09:30:00', 'PRE', 'R', 4, 10, 1, 0, 'João Pedro Lima',
   '11144477735', 'S', '', 0, 0, 'Retira amanhã cedo', 2.56, 46.60, 0, 1, 102.40, 0,
   0, 0, 0, 0, 0, 102.40, 0, 102.40, 0, 0, 0, '', '', '', 0, 0, '', 0, 0, 0, '1899-12-30 00:00:00', ''),
  (5, DATE_SUB(CURDATE(), INTERVAL 1 DAY), '23:30:00', 'NOR', 'A', 2, 10, 1, 0, 'Maria Aparecida Souza',
   '52998224725', 'S', '', 0, 0, 'Orçamento pedido pelo WhatsApp', 1.495, 22.80, 0, 1, 59.80, 0,
   0, 0, 0, 0, 0, 59.80, 0, 59.80, 0, 0, 0, '', '', '', 0, 0, '', 0, 0, 0, '1899-12-30 00:00:00', ''),
  (6, CURDATE(), '10:45:00', 'PRE', 'F', 3, 10, 1, 0, 'Construtora Horizonte Ltda',
   '04252011000110', 'S', '', 0, 0, '', 8.225, 195.00, 0, 1, 329.00, 0,
   0, 0, 0, 0, 0, 329.00, 0, 329.00, 0, 0, 0, '', '', '', 0, 0, '', 0, 0, 0, '1899-12-30 00:00:00', ''),
  (7, DATE_SUB(CURDATE(), INTERVAL 1 DAY), '16:20:00', 'NOR', 'C', 1, 10, 1, 0, 'Consumidor Final',
   '', 'S', '', 0, 0, '', 0.6975, 11.40, 0, 1, 27.90, 0,
   0, 0, 0, 0, 0, 27.90, 0, 27.90, 0, 0, 0, '', '', '', 0, 0, '', 0, 0, 0, DATE_SUB(NOW(), INTERVAL 20 HOUR),
   'Orçamento em duplicidade');

INSERT INTO itens_vendas (idVendaItem, idVenda, idItem, idProduto, idEstoque, idTabelaPreco, idVendedor, nome, un, tipo,
  obs, cstICMS, pICMS, qtde, qtdeM2, alturaM2, larguraM2, valUn, custoUn, vAquisicao, pesoBruto, pesoLiquido, pAcrescimo,
  vAcrescimo, pDesconto, vDesconto, vComissao3, vSubTotal, vTotal, pComissaoGrupoProdutos, pComissaoTabelaPreco,
  pComissaoVendedor, cancelado, idOperadorCancelamento, dhCancelamento, motivoCancelamento, dtInclusao)
VALUES
  (7, 4, 1, 1, 1, 1, 10, 'Martelo de unha 27mm', 'UN', '', '', '102', 0, 1, 0, 0, 0, 39.90, 19.20, 18.50, 0.7, 0.6, 0,
   0, 0, 0, 0, 39.90, 39.90, 0, 0, 0, 'N', 0, '1899-12-30 00:00:00', '', NOW()),
  (8, 4, 2, 5, 1, 1, 10, 'Fio flexível 2,5mm', 'M', '', '', '102', 0, 15, 0, 0, 0, 3.20, 1.40, 1.35, 0.03, 0.03, 0,
   0, 0, 0, 0, 48.00, 48.00, 0, 0, 0, 'N', 0, '1899-12-30 00:00:00', '', NOW()),
  (9, 4, 3, 2, 1, 1, 10, 'Chave de fenda 1/4 x 6', 'UN', '', '', '102', 0, 1, 0, 0, 0, 14.50, 6.40, 6.10, 0.15, 0.1, 0,
   0, 0, 0, 0, 14.50, 14.50, 0, 0, 0, 'N', 0, '1899-12-30 00:00:00', '', NOW()),
  (10, 5, 1, 4, 1, 1, 10, 'Rolo de lã 23cm', 'UN', '', '', '102', 0, 2, 0, 0, 0, 29.90, 11.40, 11.00, 0.25, 0.2, 0,
   0, 0, 0, 0, 59.80, 59.80, 0, 0, 0, 'N', 0, '1899-12-30 00:00:00', '', DATE_SUB(NOW(), INTERVAL 1 DAY)),
  (11, 6, 1, 3, 1, 1, 10, 'Tinta acrílica branca 18L', 'GL', '', '', '102', 0, 1, 0, 0, 0, 329.00, 195.00, 190.00, 19, 18, 0,
   0, 0, 0, 0, 329.00, 329.00, 0, 0, 0, 'N', 0, '1899-12-30 00:00:00', '', NOW()),
  (12, 7, 1, 4, 1, 1, 10, 'Rolo de lã 23cm', 'UN', '', '', '102', 0, 1, 0, 0, 0, 27.90, 11.40, 11.00, 0.25, 0.2, 0,
   0, 0, 0, 0, 27.90, 27.90, 0, 0, 0, 'N', 0, '1899-12-30 00:00:00', '', DATE_SUB(NOW(), INTERVAL 1 DAY));

INSERT INTO id_contador (tabela, ultimo) VALUES ('vendas', 7), ('itens_vendas', 12)
  ON DUPLICATE KEY UPDATE ultimo = GREATEST(ultimo, VALUES(ultimo));
