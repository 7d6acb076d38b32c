-- Payment types (keys from getId); codTipoPg is the code the other tables hold.
CREATE TABLE IF NOT EXISTS tipo_pg (
  idTipoPg INT NOT NULL PRIMARY KEY,
  codTipoPg VARCHAR(2) NOT NULL,
  descricao VARCHAR(60) NULL,
  parcelado CHAR(1) NULL,
  tPag VARCHAR(2) NULL,
  tpPix VARCHAR(20) NULL,
  chavePix VARCHAR(100) NULL,
  UNIQUE KEY tipo_pg_codigo (codTipoPg)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
