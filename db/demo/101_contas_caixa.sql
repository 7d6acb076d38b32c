-- Cash-book accounts: money in, money out, a transfer between registers and a heading that takes
-- no postings.
INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, tpTransferencia) VALUES
  ('1', 'Receitas', 'S', 'C', 0),
  ('1.1', 'Vendas à vista', 'L', 'C', 0),
  ('1.2', 'Suprimento de caixa', 'L', 'C', 0),
  ('2.1', 'Sangria de caixa', 'L', 'D', 0),
  ('2.2', 'Despesas do caixa', 'L', 'D', 0),
  ('3.1', 'Transferência entre caixas', 'L', 'D', 1);
