-- Keys handed out by getId(tabela). The counter lives in an Aria table, outside any
-- transaction, so a key taken by a unit of work that rolls back is never handed out again, and on
-- the server the station talks to: no key waits for another server.
-- On a Galera cluster (docs/cluster.md) each node keeps its own counter, which the cluster does
-- not replicate, and hands out only keys of its own residue: node K of a cluster set to
-- auto_increment_increment = N, auto_increment_offset = K (fixed, wsrep_auto_increment_control
-- off) takes the next key above its counter that leaves K modulo N, so no two nodes ever take the
-- same key. A single server (increment 1) takes the next key, as always; the counters a database
-- brought along go on from where they stood.
CREATE TABLE IF NOT EXISTS id_contador (
  tabela VARCHAR(64) NOT NULL PRIMARY KEY,
  ultimo BIGINT NOT NULL
) ENGINE=Aria TRANSACTIONAL=0 DEFAULT CHARSET=utf8mb4;

DROP FUNCTION IF EXISTS getId;

DELIMITER //
CREATE FUNCTION getId(p_tabela VARCHAR(64)) RETURNS BIGINT
  NOT DETERMINISTIC MODIFIES SQL DATA
BEGIN
  DECLARE passo BIGINT DEFAULT GREATEST(@@GLOBAL.auto_increment_increment, 1);
  DECLARE resto BIGINT DEFAULT MOD(@@GLOBAL.auto_increment_offset, GREATEST(@@GLOBAL.auto_increment_increment, 1));
  -- The cluster's own control moves every node's increment and offset as nodes come and go, and
  -- a counter of one node would then take a key another node took before.
  IF @@GLOBAL.wsrep_on AND @@GLOBAL.wsrep_auto_increment_control THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
      'getId: no cluster, cada servidor precisa de wsrep_auto_increment_control=OFF e auto_increment_increment/offset fixos (docs/cluster.md)';
  END IF;
  INSERT INTO id_contador (tabela, ultimo) VALUES (LOWER(p_tabela), LAST_INSERT_ID(1 + MOD(resto - 1 + passo, passo)))
    ON DUPLICATE KEY UPDATE ultimo = LAST_INSERT_ID(ultimo + 1 + MOD(MOD(resto - ultimo - 1, passo) + passo, passo));
  RETURN LAST_INSERT_ID();
END //
DELIMITER ;
