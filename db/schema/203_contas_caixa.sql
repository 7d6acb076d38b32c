-- Cash-book accounts: "L" accounts take postings; transfer accounts have tpTransferencia 1.
CREATE TABLE IF NOT EXISTS contas_caixa (
  codContasCaixa VARCHAR(10) NOT NULL PRIMARY KEY,
  descricao VARCHAR(60) NULL,
  tipo CHAR(1) NULL,
  tipoLancamento CHAR(1) NULL,
  tpTransferencia INT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
