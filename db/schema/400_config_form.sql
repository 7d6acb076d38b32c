-- Each operator's grid layouts: one row per module, operator, form and grid view (key from getId).
CREATE TABLE IF NOT EXISTS config_form (
  idConfigForm INT NOT NULL PRIMARY KEY,
  modulo VARCHAR(10) NULL,
  idOperador INT NULL,
  form VARCHAR(50) NULL,
  objeto VARCHAR(50) NULL,
  config LONGTEXT NULL,
  UNIQUE KEY uk_config_form (modulo, idOperador, form, objeto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
