-- Keys handed out by getId(tabela). The counter lives in an Aria table, outside any
-- transaction, so a key taken by a unit of work that rolls back is never handed out again.
CREATE TABLE IF NOT EXISTS id_contador (
  tabela VARCHAR(64) NOT NULL PRIMARY KEY,
  ultimo BIGINT NOT NULL
) ENGINE=Aria TRANSACTIONAL=0 DEFAULT CHARSET=utf8mb4;

DROP FUNCTION IF EXISTS getId;

DELIMITER //
CREATE FUNCTION getId(p_tabela VARCHAR(64)) RETURNS BIGINT
  NOT DETERMINISTIC MODIFIES SQL DATA
BEGIN
  INSERT INTO id_contador (tabela, ultimo) VALUES (LOWER(p_tabela), LAST_INSERT_ID(1))
    ON DUPLICATE KEY UPDATE ultimo = LAST_INSERT_ID(ultimo + 1);
  RETURN LAST_INSERT_ID();
END //
DELIMITER ;
