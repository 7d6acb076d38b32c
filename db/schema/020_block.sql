-- The update lock: one row holds the identifier of the machine that upgrades the database;
-- an empty table means no lock. Only the first row counts.
CREATE TABLE IF NOT EXISTS block (
  idRegistro BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  serial VARCHAR(100) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
