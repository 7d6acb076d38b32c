-- Loyalty points: one row per credit (a finalised sale, dated the last day of its month) or debit
-- (a goods movement). The balance counts the rows within their validity.
CREATE TABLE IF NOT EXISTS pontuacao_fidelidade (
  idPontuacao BIGINT NOT NULL PRIMARY KEY,
  idCliente INT NULL,
  dtLancamento DATE NULL,
  tipo INT NULL,
  pontos INT NULL,
  idVenda BIGINT NULL,
  idMovimentacao BIGINT NULL,
  KEY pontuacao_fidelidade_venda (idVenda),
  KEY pontuacao_fidelidade_cliente (idCliente)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
