-- Orders: an open quote of Maria Souza, an open pre-sale of Construtora Horizonte with one line
-- cancelled and its delivery, and a cancelled quote of João Lima. All with seller 10 (2.5 %
-- commission) and the cash plan; dates follow the day the demo is created.
INSERT INTO vendas (idVenda, dtVenda, hrVenda, tipo, status, idCliente, idVendedor, idPlanoVenda, idCaixa, razaoSocial,
  cpfCnpj, entrada, intervalo, qtdeParcelas, prazo, obs, comissao, custoVenda, frete, tipoFrete, subtotal, pAcrescimo,
  vAcrescimo, pDesconto, vDesconto, pJuros, vJuros, vEntrada, vParcela, vTotal, vTroco, pesoBruto, pesoLiquido,
  placaVeiculo, chassiVeiculo, scnCodTipoPg, idOrdemServico, idPessoaRT, nomeRT, pRT, vRT, idOperadorCancelamento,
  dhCancelamento, motivoCancelamento)
VALUES
  (1, DATE_SUB(CURDATE(), INTERVAL 2 DAY), '10:15:00', 'NOR', 'A', 2, 10, 1, 0, 'Maria Aparecida Souza',
   '52998224725', 'S', '', 0, 0, 'Orçamento para reforma da cozinha', 2.3925, 42.00, 0, 1, 95.70, 0,
   0, 0, 0, 0, 0, 95.70, 0, 95.70, 0, 0, 0, '', '', '', 0, 0, '', 0, 0, 0, '1899-12-30 00:00:00', ''),
  (2, DATE_SUB(CURDATE(), INTERVAL 1 DAY), '15:40:00', 'PRE', 'A', 3, 10, 1, 0, 'Construtora Horizonte Ltda',
   '04252011000110', 'S', '', 0, 0, 'Entregar na obra da Rua do Ouvidor', 32.675, 725.00, 0, 1, 1307.00, 0,
   0, 0, 0, 0, 0, 1307.00, 0, 1307.00, 0, 0, 0, '', '', '', 0, 0, '', 0, 0, 0, '1899-12-30 00:00:00', ''),
  (3, DATE_SUB(CURDATE(), INTERVAL 5 DAY), '09:05:00', 'NOR', 'C', 4, 10, 1, 0, 'João Pedro Lima',
   '11144477735', 'S', '', 0, 0, '', 0.3625, 6.40, 0, 1, 14.50, 0,
   0, 0, 0, 0, 0, 14.50, 0, 14.50, 0, 0, 0, '', '', '', 0, 0, '', 0, 0, 0, DATE_SUB(NOW(), INTERVAL 4 DAY),
   'Cliente desistiu da compra');

INSERT INTO itens_vendas (idVendaItem, idVenda, idItem, idProduto, idEstoque, idTabelaPreco, idVendedor, nome, un, tipo,
  obs, cstICMS, pICMS, qtde, qtdeM2, alturaM2, larguraM2, valUn, custoUn, vAquisicao, pesoBruto, pesoLiquido, pAcrescimo,
  vAcrescimo, pDesconto, vDesconto, vComissao3, vSubTotal, vTotal, pComissaoGrupoProdutos, pComissaoTabelaPreco,
  pComissaoVendedor, cancelado, idOperadorCancelamento, dhCancelamento, motivoCancelamento, dtInclusao)
VALUES
  (1, 1, 1, 1, 1, 1, 10, 'Martelo de unha 27mm', 'UN', '', '', '102', 0, 1, 0, 0, 0, 39.90, 19.20, 18.50, 0.7, 0.6, 0,
   0, 0, 0, 0, 39.90, 39.90, 0, 0, 0, 'N', 0, '1899-12-30 00:00:00', '', DATE_SUB(NOW(), INTERVAL 2 DAY)),
  (2, 1, 2, 4, 1, 1, 10, 'Rolo de lã 23cm', 'UN', '', '', '102', 0, 2, 0, 0, 0, 27.90, 11.40, 11.00, 0.25, 0.2, 0,
   0, 0, 0, 0, 55.80, 55.80, 0, 0, 0, 'N', 0, '1899-12-30 00:00:00', '', DATE_SUB(NOW(), INTERVAL 2 DAY)),
  (3, 2, 1, 3, 1, 1, 10, 'Tinta acrílica branca 18L', 'GL', '', '', '102', 0, 3, 0, 0, 0, 329.00, 195.00, 190.00, 19, 18, 0,
   0, 0, 0, 0, 987.00, 987.00, 0, 0, 0, 'N', 0, '1899-12-30 00:00:00', '', DATE_SUB(NOW(), INTERVAL 1 DAY)),
  (4, 2, 2, 5, 1, 1, 10, 'Fio flexível 2,5mm', 'M', '', '', '102', 0, 100, 0, 0, 0, 3.20, 1.40, 1.35, 0.03, 0.03, 0,
   0, 0, 0, 0, 320.00, 320.00, 0, 0, 0, 'N', 0, '1899-12-30 00:00:00', '', DATE_SUB(NOW(), INTERVAL 1 DAY)),
  (5, 2, 3, 6, 1, 1, 10, 'Tomada 2P+T 10A', 'UN', '', '', '102', 0, 10, 0, 0, 0, 12.90, 5.50, 5.20, 0.1, 0.08, 0,
   0, 0, 0, 0, 129.00, 129.00, 0, 0, 0, 'S', 0, DATE_SUB(NOW(), INTERVAL 1 DAY), 'Cliente levou tomadas de outro modelo',
   DATE_SUB(NOW(), INTERVAL 1 DAY)),
  (6, 3, 1, 2, 1, 1, 10, 'Chave de fenda 1/4 x 6', 'UN', '', '', '102', 0, 1, 0, 0, 0, 14.50, 6.40, 6.10, 0.15, 0.1, 0,
   0, 0, 0, 0, 14.50, 14.50, 0, 0, 0, 'N', 0, '1899-12-30 00:00:00', '', DATE_SUB(NOW(), INTERVAL 5 DAY));

-- The pre-sale's delivery: its active lines, nothing returned yet.
INSERT INTO entrega (idEntrega, idVenda) VALUES (1, 2);
INSERT INTO entrega_itens (idEntregaItem, idEntrega, idItem, idProduto, nome, un, qtde) VALUES
  (1, 1, 1, 3, 'Tinta acrílica branca 18L', 'GL', 3),
  (2, 1, 2, 5, 'Fio flexível 2,5mm', 'M', 100);

INSERT INTO id_contador (tabela, ultimo) VALUES ('vendas', 3), ('itens_vendas', 6), ('entrega', 1), ('entrega_itens', 2)
  ON DUPLICATE KEY UPDATE ultimo = GREATEST(ultimo, VALUES(ultimo));
