-- Cash-register shifts: a row from the opening to the close (dtHrSaida NULL while open). The
-- latest shift of a register is its highest key; the index serves that look-up.
CREATE TABLE IF NOT EXISTS entrada_operadores (
  idEntradaOperador INT NOT NULL PRIMARY KEY,
  idCaixa INT NULL,
  idOprAbertura INT NULL,
  dtHrEntrada DATETIME NULL,
  idOprFechamento INT NULL,
  dtHrSaida DATETIME NULL,
  situacao VARCHAR(1) NULL,
  INDEX entrada_operadores_caixa (idCaixa, idEntradaOperador)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
