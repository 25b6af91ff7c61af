/* Draws the title bar's button images into a folder:
 * window-{close,minimize,zoom}-{active,inactive,hover}.png and
 * window-close-dirty-{active,inactive,hover}.png, each at 1x (14 x 16) and
 * at 2x ("@2x", 28 x 32).
 * Usage: draw_window_buttons FOLDER */
#include <cairo.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

/* The values index kLooks in Draw, and main loops from ACTIVE to HOVER, so a new look needs its
   name at the same place in that table. */
enum Look { ACTIVE, INACTIVE, HOVER };

typedef struct {
  const char* name;
  double r, g, b; /* the button's colour */
} Button;

/* The position is the button number used elsewhere: DrawGlyph makes a cross for 0, a bar for 1 and
   a plus for 2, and main draws dirty images for 0 only. Reordering the rows would mix these up. */
static const Button kButtons[] = {
    {"close", 0.929, 0.416, 0.369},
    {"minimize", 0.961, 0.749, 0.310},
    {"zoom", 0.380, 0.773, 0.329},
};

/* The glyph shown while the pointer is over the strip. */
static void DrawGlyph(cairo_t* cr, int button, double cx, double cy) {
  const double s = 2.6;
  cairo_set_source_rgba(cr, 0.25, 0.08, 0.05, 0.85);
  cairo_set_line_width(cr, 1.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (button == 0) {
    cairo_move_to(cr, cx - s, cy - s);
    cairo_line_to(cr, cx + s, cy + s);
    cairo_move_to(cr, cx + s, cy - s);
    cairo_line_to(cr, cx - s, cy + s);
  } else {
    cairo_move_to(cr, cx - s - 0.4, cy);
    cairo_line_to(cr, cx + s + 0.4, cy);
    if (button == 2) {
      cairo_move_to(cr, cx, cy - s - 0.4);
      cairo_line_to(cr, cx, cy + s + 0.4);
    }
  }
  cairo_stroke(cr);
}

static int Draw(const char* folder, int button, enum Look look, int dirty, int scale) {
  const int width = 14, height = 16;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale);
  cairo_t* cr = cairo_create(surface);
  /* From here on coordinates are in the units of the 1x image. At scale 2 the circle of radius 6
     around (7, 8) becomes 24 pixels across in an image 28 wide. */
  cairo_scale(cr, scale, scale);
  const double cx = 7, cy = 8, radius = 6;
  const Button* b = &kButtons[button];

  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  if (look == INACTIVE) {
    cairo_set_source_rgb(cr, 0.353, 0.369, 0.376);
  } else {
    cairo_set_source_rgb(cr, b->r, b->g, b->b);
  }
  /* The fill keeps the circle as the current path for the outline stroked below; a plain fill
     would clear it and nothing would be stroked. */
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);

  if (look == HOVER) {
    DrawGlyph(cr, button, cx, cy);
  } else if (dirty) {
    /* An unsaved document: a dot in the middle of the close button. */
    cairo_arc(cr, cx, cy, 2.2, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, look == INACTIVE ? 0.18 : 0.36, look == INACTIVE ? 0.19 : 0.10, look == INACTIVE ? 0.2 : 0.08);
    cairo_fill(cr);
  }
  if (look == HOVER && dirty) {
    /* Hovering an unsaved document's close button shows the glyph over a
     * darker ring. */
    cairo_arc(cr, cx, cy, radius - 0.8, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.25, 0.08, 0.05, 0.6);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }

  static const char* kLooks[] = {"active", "inactive", "hover"};
  char path[4096];
  snprintf(path, sizeof path, "%s/window-%s-%s%s%s.png", folder, b->name, dirty ? "dirty-" : "", kLooks[look],
           scale == 2 ? "@2x" : "");
  cairo_destroy(cr);
  /* A surface that could not be created is reported here too: cairo calls on a failed object do
     nothing, and the write returns its status. */
  const cairo_status_t status = cairo_surface_write_to_png(surface, path);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    fprintf(stderr, "cannot write %s: %s\n", path, cairo_status_to_string(status));
    return 1;
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  /* Failures are counted without stopping, so one bad image does not hold back the rest. A full
     run makes 2 scales x (3 buttons x 3 looks + 3 dirty ones) = 24 files. */
  int failures = 0;
  for (int scale = 1; scale <= 2; ++scale) {
    for (int button = 0; button < 3; ++button) {
      for (int look = ACTIVE; look <= HOVER; ++look) {
        failures += Draw(argv[1], button, (enum Look)look, 0, scale);
        if (button == 0) failures += Draw(argv[1], button, (enum Look)look, 1, scale);
      }
    }
  }
  return failures == 0 ? 0 : 1;
}
