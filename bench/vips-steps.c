// SPDX-License-Identifier: GPL-3.0-or-later
/* The gallery's steps done by a small libvips program on every core, one
 * picture per thread at a time, to stand beside kivra-cli gallery: decode,
 * encode of the full-size copy (JPEG, quality 75), thumbnail of 100 pixels
 * from the decoded picture (Lanczos, JPEG), deflate of the copy (zlib level 9,
 * raw, as in a ZIP), and for comparison a thumbnail straight from the file
 * (shrink-on-load). Each step is timed on its own; a step's time per picture
 * is its summed wall time divided by the pictures and the threads, so the
 * steps add up to the wall time of the whole run. Built and run by
 * bench/gallery.sh:
 *   vips-steps THREADS FILE... */
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <vips/vips.h>
#include <zlib.h>

enum Step { DECODE, ENCODE, THUMBNAIL, DEFLATE, SHRINK_ON_LOAD, STEPS };
static const char *const step_names[STEPS] = {"decode", "encode", "thumbnail", "deflate",
                                              "shrink-on-load thumbnail"};

static char **files;
static int file_count;
static int next_file;
static double step_seconds[STEPS];
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

static void fail(const char *what, const char *file) {
  fprintf(stderr, "vips-steps: %s failed on %s: %s\n", what, file, vips_error_buffer());
  exit(1);
}

static void deflate_bytes(const void *data, size_t size) {
  z_stream z = {0};
  if (deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) exit(1);
  unsigned char out[65536];
  z.next_in = (unsigned char *)data;
  z.avail_in = (uInt)size;
  do {
    z.next_out = out;
    z.avail_out = sizeof out;
    deflate(&z, Z_FINISH);
  } while (z.avail_out == 0);
  deflateEnd(&z);
}

static void save_thumbnail(VipsImage *thumb, const char *file) {
  void *bytes;
  size_t size;
  if (vips_jpegsave_buffer(thumb, &bytes, &size, "Q", 75, NULL)) fail("jpegsave", file);
  g_free(bytes);
  g_object_unref(thumb);
}

static void process(const char *file, double seconds[STEPS]) {
  double t = now();
  VipsImage *image = vips_image_new_from_file(file, "access", VIPS_ACCESS_SEQUENTIAL, NULL);
  if (!image) fail("load", file);
  /* Decoded once into memory, as a program that writes two things from it does. */
  VipsImage *decoded = vips_image_copy_memory(image);
  if (!decoded) fail("decode", file);
  g_object_unref(image);
  seconds[DECODE] += now() - t;

  t = now();
  void *bytes;
  size_t size;
  if (vips_jpegsave_buffer(decoded, &bytes, &size, "Q", 75, NULL)) fail("jpegsave", file);
  seconds[ENCODE] += now() - t;

  t = now();
  VipsImage *thumb;
  if (vips_thumbnail_image(decoded, &thumb, 100, NULL)) fail("thumbnail", file);
  save_thumbnail(thumb, file);
  seconds[THUMBNAIL] += now() - t;
  g_object_unref(decoded);

  t = now();
  deflate_bytes(bytes, size);
  g_free(bytes);
  seconds[DEFLATE] += now() - t;

  t = now();
  if (vips_thumbnail(file, &thumb, 100, NULL)) fail("thumbnail", file);
  save_thumbnail(thumb, file);
  seconds[SHRINK_ON_LOAD] += now() - t;
}

static void *worker(void *unused) {
  (void)unused;
  double seconds[STEPS] = {0};
  for (;;) {
    pthread_mutex_lock(&lock);
    int i = next_file++;
    pthread_mutex_unlock(&lock);
    if (i >= file_count) break;
    process(files[i], seconds);
  }
  pthread_mutex_lock(&lock);
  for (int s = 0; s < STEPS; ++s) step_seconds[s] += seconds[s];
  pthread_mutex_unlock(&lock);
  return NULL;
}

int main(int argc, char **argv) {
  if (argc < 3 || VIPS_INIT(argv[0])) return 2;
  int threads = atoi(argv[1]);
  if (threads < 1 || threads > 64) return 2;
  files = argv + 2;
  file_count = argc - 2;
  /* The threads are the parallelism; one worker per operation keeps them apart. */
  vips_concurrency_set(1);
  vips_cache_set_max(0);
  pthread_t ids[64];
  for (int t = 0; t < threads; ++t) pthread_create(&ids[t], NULL, worker, NULL);
  for (int t = 0; t < threads; ++t) pthread_join(ids[t], NULL);
  for (int s = 0; s < STEPS; ++s)
    printf("%s %.1f\n", step_names[s], 1000.0 * step_seconds[s] / file_count / threads);
  return 0;
}
