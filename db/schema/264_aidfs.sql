-- Series and numbering of fiscal documents. A movement takes the next number of the first series
-- of its kind (by serie) that has numbers left, under the row's lock.
CREATE TABLE IF NOT EXISTS aidfs (
  idAidf INT NOT NULL PRIMARY KEY,
  AIDF VARCHAR(50) NULL,
  especie VARCHAR(4) NULL,
  serie VARCHAR(3) NULL,
  ultimoNumero INT NULL,
  numFinal INT NULL,
  KEY aidfs_especie_serie (especie, serie)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
