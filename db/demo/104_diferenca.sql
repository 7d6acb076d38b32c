-- A balance of 70.00 for Construtora Horizonte (customer 3): a credit of 100.00 of which 30.00
-- paid an instalment.
INSERT INTO diferenca (idDiferenca, idPessoa, dtBase, tipo, vValor, historico) VALUES
  (1, 3, DATE_SUB(CURDATE(), INTERVAL 10 DAY), 'C', 100.00, 'Crédito de devolução'),
  (2, 3, DATE_SUB(CURDATE(), INTERVAL 3 DAY), 'D', 30.00, 'Pagamento C/Saldo');

INSERT INTO id_contador (tabela, ultimo) VALUES ('diferenca', 2)
  ON DUPLICATE KEY UPDATE ultimo = GREATEST(ultimo, 2);
