-- The sale plans: cash, three monthly instalments with an entry, and two boleto instalments
-- without one.
INSERT INTO plano_vendas (idPlanoVenda, nome, ativo, entradaMin, descontoMax, acrescimoMax, juros, comissao,
  intervalo, codTipoPgEnt, codTipoPgPar, baixarEntrada)
VALUES
  (1, 'À vista', 'S', 100, 10, 10, 0, 0, '', '01', '01', 'S'),
  (2, 'Entrada + 30/60/90', 'S', 20, 5, 10, 1.99, 0, '30\\60\\90', '01', '15', 'S'),
  (3, 'Boleto 30/60 sem entrada', 'S', 0, 5, 5, 2.5, 0, '30\\60', '15', '15', 'N');

INSERT INTO id_contador (tabela, ultimo) VALUES ('plano_vendas', 3)
  ON DUPLICATE KEY UPDATE ultimo = GREATEST(ultimo, 3);
