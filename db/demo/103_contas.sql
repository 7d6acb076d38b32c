-- Open receivables: two instalments of Maria Souza (customer 2) within her limit of 1,500.00, and
-- one of João Lima (customer 4) that is overdue. Due dates follow the day the demo is created.
INSERT INTO contas (idConta, tpOrigem, idOrigem, tipo, status, idPessoa, parcela, qtdeParcelas, historico,
  codContasCaixa, caixaLancamento, idCaixa, dtLancamento, dtVencimento, valor, valDesconto, valMulta, valJuros,
  codTipoPg, codTipoPgLanc)
VALUES
  (1, '-', 0, 'C', 'A', 2, 1, 2, 'Crediário 1/2', '1.1', 0, 0, NOW(), DATE_ADD(CURDATE(), INTERVAL 20 DAY),
   250.00, 0, 0, 0, '15', '15'),
  (2, '-', 0, 'C', 'A', 2, 2, 2, 'Crediário 2/2', '1.1', 0, 0, NOW(), DATE_ADD(CURDATE(), INTERVAL 50 DAY),
   250.00, 0, 0, 0, '15', '15'),
  (3, '-', 0, 'C', 'A', 4, 1, 1, 'Crediário 1/1', '1.1', 0, 0, DATE_SUB(NOW(), INTERVAL 45 DAY),
   DATE_SUB(CURDATE(), INTERVAL 15 DAY), 180.00, 0, 0, 0, '15', '15');

INSERT INTO id_contador (tabela, ultimo) VALUES ('contas', 3)
  ON DUPLICATE KEY UPDATE ultimo = GREATEST(ultimo, 3);
