-- A card machine, the card institution that runs it, and its fees for Visa and Mastercard.
INSERT INTO pessoas (idPessoa, tipo, status, razaoSocial, nomeFantasia, cpfCnpj, dtCadastro, limiteCredito,
  tpCliente, tpFinanceira)
VALUES
  (20, 'J', 'A', 'Rede Pagamentos S.A.', 'Rede Pagamentos', '01425787000104', '2024-01-02', 0, 'N', 'S');

INSERT INTO maquineta_pos (idMaquinetaPos, idFinanceira) VALUES (1, 20);

INSERT INTO bandeiras_taxas (idBandeirasTaxas, idMaquinetaPOS, idBandeira, debito, vale, cred01, cred02, cred03,
  cred04, cred05, cred06, cred07, cred08, cred09, cred10, cred11, cred12, cred13)
VALUES
  (1, 1, 1, 1.39, 0, 2.99, 3.49, 3.69, 3.89, 4.09, 4.29, 4.49, 4.69, 4.89, 5.09, 5.29, 5.49, 5.99),
  (2, 1, 2, 1.49, 0, 3.09, 3.59, 3.79, 3.99, 4.19, 4.39, 4.59, 4.79, 4.99, 5.19, 5.39, 5.59, 6.09);

INSERT INTO id_contador (tabela, ultimo) VALUES ('pessoas', 20), ('bandeiras_taxas', 2)
  ON DUPLICATE KEY UPDATE ultimo = GREATEST(ultimo, VALUES(ultimo));
