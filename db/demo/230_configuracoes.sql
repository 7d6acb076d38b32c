-- What the two settings screens edit besides the sale postings' accounts of 160: the
-- installation's one database server, a dot-matrix printer, the freight account and the counter
-- customer. The top-up and the withdrawal between registers post on transfer accounts (the screen
-- lists only those for them): the demo's become transfer accounts, so that each of the two kinds
-- has one.
UPDATE contas_caixa SET tpTransferencia = 1 WHERE codContasCaixa IN ('1.2', '2.1');

INSERT INTO configuracoes (grupo, chave, valor) VALUES
  ('MYSQL', 'QTDESERV', '1'),
  ('MYSQL', 'IDSERV', '1'),
  ('IMPRESSORAMATRICIAL', 'Matricial do balcão', 'LPT1'),
  ('INFOGERAL', 'CODCONTACAIXAFRETE', '2.2'),
  ('VENDAS', 'CLIENTEVENDABALCAOPADRAO', '[1] Consumidor Final')
  ON DUPLICATE KEY UPDATE valor = VALUES(valor);
