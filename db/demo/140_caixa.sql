-- The cash register's demo rows: the safe "Cofre" that receives the withdrawals, the cash-book
-- accounts of the fixed roles and the settings that name them. The register control stays off,
-- since no screen of the station opens a register.
INSERT INTO caixas (idCaixa, descricao, tipo) VALUES (2, 'Cofre', 'C');

INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, tpTransferencia) VALUES
  ('1.3', 'Sobra no batimento do caixa', 'L', 'C', 0),
  ('2.3', 'Estorno de recebimento', 'L', 'D', 0),
  ('2.4', 'Falta no batimento do caixa', 'L', 'D', 0);

INSERT INTO configuracoes (grupo, chave, valor) VALUES
  ('INFOGERAL', 'CODCONTASCAIXASANGRIA', '2.1'),
  ('INFOGERAL', 'CODCONTASCAIXASUPRIMENTO', '1.2'),
  ('INFOGERAL', 'CODCONTACAIXAESTORNO', '2.3'),
  ('INFOGERAL', 'CODCONTASCAIXABATENTRADA', '1.3'),
  ('INFOGERAL', 'CODCONTASCAIXABATSAIDA', '2.4'),
  ('INFOGERAL', 'IDCAIXASUPRIMENTOSANGRIA', '2'),
  ('INFOGERAL', 'CONTROLEDOCAIXA', 'N')
  ON DUPLICATE KEY UPDATE valor = VALUES(valor);
