-- On a node of a Galera cluster every unit of work of a station first writes a row of its own
-- here, checks it is still there just before its COMMIT and deletes it just after: the server may
-- undo a unit for another node's conflicting commit without saying so, and the row gone tells
-- (docs/cluster.md). Empty between units.
CREATE TABLE IF NOT EXISTS nerp_unidades_vivas (
  sessao BIGINT NOT NULL PRIMARY KEY
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
