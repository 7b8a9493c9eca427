/* The names of the effects block and their checked opening, shared by lumvex and the engine's side.
 *
 * Each host (each engine's effects bridge) makes a block of its own under an unpredictable private name, created
 * exclusively with mode 0600, and hands the name to the worker it starts ("--shm_name="); no two hosts share one,
 * so a second client of the same user can neither clear nor feed another's block. A worker started without a
 * name uses the usual, per-user name. */
#ifndef LUMVEX_ZVSHMNAME_H
#define LUMVEX_ZVSHMNAME_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Writes "/<key in lower-case hex>.<effective uid>" (for the key 0x60001: "/60001.1000"). POSIX shared memory
 * names are machine-wide, so the user id keeps each user's block apart. After zv_shm_use_private_name the
 * private name is written instead. Returns 0, or -1 when buf is too small. */
int zv_shm_name(unsigned key, char *buf, size_t len);

/* Makes an unpredictable private name ("/<key>.<uid>.<32 random hex digits>") into buf. Returns 0, or -1 when no
 * randomness could be read or buf is too small. */
int zv_shm_make_private_name(unsigned key, char *buf, size_t len);

/* Creates the block `name` (a private name, see zv_shm_use_private_name for its form) exclusively, with mode 0600
 * and `size` bytes (zeros): it fails when anything has that name already. Returns the descriptor or -1; *why (when
 * given) names the failed step. */
int zv_shm_create_private(const char *name, size_t size, const char **why);

/* From now on every block of this process uses `name` (a "/" followed by letters, digits, "." and "_",
 * shorter than 64 bytes): it is the host's block, opened but never created. Null or "" goes back to the usual
 * name. Returns 0, or -1 when the name is not of that form (nothing changes then). */
int zv_shm_use_private_name(const char *name);

/* Opens the block of the key; with create it is created when missing, with mode 0600 (never under a private name,
 * which only its host creates). The object must belong to the effective user, have no group or other permission
 * bits and hold at least `size` bytes (a fresh, smaller object is grown when create is set). Returns the descriptor
 * or -1; *why (when given) names the failed step. */
int zv_shm_open_checked(unsigned key, size_t size, int create, const char **why);

/* Removes the block's name; 0 on success or when there was none. */
int zv_shm_unlink(unsigned key);

#ifdef __cplusplus
}
#endif

#endif
