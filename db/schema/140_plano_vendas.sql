-- Sale plans: the entry, discount and surcharge limits, interest and instalment intervals.
CREATE TABLE IF NOT EXISTS plano_vendas (
  idPlanoVenda INT NOT NULL PRIMARY KEY,
  nome VARCHAR(60) NULL,
  ativo CHAR(1) NULL,
  entradaMin DECIMAL(18,4) NULL,
  descontoMax DECIMAL(18,4) NULL,
  acrescimoMax DECIMAL(18,4) NULL,
  juros DECIMAL(18,4) NULL,
  comissao DECIMAL(18,4) NULL,
  intervalo VARCHAR(100) NULL,
  codTipoPgEnt VARCHAR(2) NULL,
  codTipoPgPar VARCHAR(2) NULL,
  baixarEntrada CHAR(1) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
