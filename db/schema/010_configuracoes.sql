-- Shared business settings, one row per group and key (both written in upper case).
CREATE TABLE IF NOT EXISTS configuracoes (
  grupo VARCHAR(50) NOT NULL,
  chave VARCHAR(50) NOT NULL,
  valor VARCHAR(500) NULL,
  PRIMARY KEY (grupo, chave)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
