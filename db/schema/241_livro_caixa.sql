-- The cash book: every amount that enters ("C") or leaves ("D") a register's drawer. docGerador
-- holds the generating account's idConta as decimal text.
CREATE TABLE IF NOT EXISTS livro_caixa (
  idLivroCaixa INT NOT NULL PRIMARY KEY,
  dtLancamento DATETIME NULL,
  dtCadastro DATETIME NULL,
  tipo CHAR(1) NULL,
  valor DECIMAL(18,4) NULL,
  historico VARCHAR(100) NULL,
  codContasCaixa VARCHAR(10) NULL,
  caixa INT NULL,
  idCaixa INT NULL,
  docGerador VARCHAR(20) NULL,
  codTipoPg VARCHAR(2) NULL,
  leitura DECIMAL(18,4) NULL,
  INDEX livro_caixa_caixa (idCaixa, dtLancamento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
