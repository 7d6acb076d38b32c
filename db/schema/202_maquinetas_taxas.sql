-- Card machines with their financial institution, and the card fees per machine and brand.
CREATE TABLE IF NOT EXISTS maquineta_pos (
  idMaquinetaPos INT NOT NULL PRIMARY KEY,
  idFinanceira INT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS bandeiras_taxas (
  idBandeirasTaxas INT NOT NULL PRIMARY KEY,
  idMaquinetaPOS INT NULL,
  idBandeira INT NULL,
  debito DECIMAL(18,4) NULL,
  vale DECIMAL(18,4) NULL,
  cred01 DECIMAL(18,4) NULL,
  cred02 DECIMAL(18,4) NULL,
  cred03 DECIMAL(18,4) NULL,
  cred04 DECIMAL(18,4) NULL,
  cred05 DECIMAL(18,4) NULL,
  cred06 DECIMAL(18,4) NULL,
  cred07 DECIMAL(18,4) NULL,
  cred08 DECIMAL(18,4) NULL,
  cred09 DECIMAL(18,4) NULL,
  cred10 DECIMAL(18,4) NULL,
  cred11 DECIMAL(18,4) NULL,
  cred12 DECIMAL(18,4) NULL,
  cred13 DECIMAL(18,4) NULL,
  INDEX bandeiras_taxas_maquineta (idMaquinetaPOS)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
