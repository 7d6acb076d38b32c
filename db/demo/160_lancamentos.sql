-- The cash-book accounts that the postings of a finalised sale name: sales receipts (1.1), the
-- card fees payable to the card institution, the commission owed to third parties and the RT.
-- The card machine's fee rows of 102 already cover 1 to 12 and more instalments.
INSERT IGNORE INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, tpTransferencia) VALUES
  ('2.5', 'Taxas de cartão', 'L', 'D', 0),
  ('2.6', 'Comissões de terceiros', 'L', 'D', 0),
  ('2.7', 'RT', 'L', 'D', 0);

INSERT INTO configuracoes (grupo, chave, valor) VALUES
  ('INFOGERAL', 'CODCONTASCAIXAVENDA', '1.1'),
  ('INFOGERAL', 'CODCONTASCAIXATAXACARTAO', '2.5'),
  ('INFOGERAL', 'CODCONTACAIXACOMISSAOTERCEIROS', '2.6'),
  ('INFOGERAL', 'CODCONTASCAIXART', '2.7')
  ON DUPLICATE KEY UPDATE valor = VALUES(valor);
